/*
 * Draws a tinted rectangle, textured if there is a sprite. Draw multiplies in the context's alpha,
 * fits the rectangle through DrawnRect and picks one of three paths: nine cells for a sliced
 * sprite with a border, a clipped polygon when skewFactor is not zero, or a single quad.
 */
#include "engine/ui/image.h"

#include "engine/core/node.h"
#include "engine/render/mesh_builder.h"

namespace engine {

void Image::SetNativeSize() {
  if (sprite) node()->SetSize(sprite->nativeSize());
}

Rect Image::DrawnRect() const { return DrawnRect(node()->rect()); }

Rect Image::DrawnRect(Rect r) const {
  if (!preserveAspect || !sprite || type != Type::Simple || sprite->rect.w <= 0 || sprite->rect.h <= 0 ||
      r.w <= 0 || r.h <= 0)
    return r;
  float aspect = static_cast<float>(sprite->rect.w) / sprite->rect.h;
  // A rectangle wider than the sprite is limited by its height, otherwise by its width. A 200 by
  // 100 sprite in a 100 by 100 rectangle becomes 100 by 50, starting 25 along y.
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void Image::Draw(DrawList& list, const DrawContext& context) {
  Color c = color;
  c.a *= context.alpha;
  if (c.a <= 0) return;
  Affine world = WorldTransform(*node(), context);
  Rect r = DrawnRect(LocalRect(*node(), context));
  if (type == Type::Sliced && sprite && !sprite->border.IsZero()) {
    DrawSliced(list, world, r, c);
  } else if (skewFactor != 0) {
    DrawSkewed(list, world, r, c);
  } else {
    AddSpriteQuad(list, world, r, sprite.get(), {0, 0}, {1, 1}, c);
  }
}

void Image::DrawSliced(DrawList& list, const Affine& world, Rect r, Color c) const {
  NineSliceGrid g = ComputeNineSlice(r, *sprite);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      Rect cell{g.x[i], g.y[j], g.x[i + 1] - g.x[i], g.y[j + 1] - g.y[j]};
      if (cell.w <= 0 || cell.h <= 0) continue;
      AddSpriteQuad(list, world, cell, sprite.get(), {g.fx[i], g.fy[j]}, {g.fx[i + 1], g.fy[j + 1]}, c);
    }
  }
}

void Image::DrawSkewed(DrawList& list, const Affine& world, Rect r, Color c) const {
  // Clipping a sheared rectangle at its left and right sides adds at most one corner per side to
  // the four, hence six.
  Vec2 pos[6], frac[6];
  int n = SkewedPolygon(r, skewFactor, skewLine, pos, frac);
  DrawVertex v[6];
  for (int i = 0; i < n; ++i) {
    Vec2 uv = sprite ? sprite->UvAt(frac[i].x, frac[i].y) : Vec2{};
    v[i] = {world.Apply(pos[i]), uv, c};
  }
  list.AddPolygon(sprite ? sprite->texture.get() : nullptr, v, n);
}

}  // namespace engine
