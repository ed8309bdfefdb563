/*
 * Computes widget geometry in a node's local space. Quads are mapped to the screen and put in the
 * draw list here, while the nine-slice grid and the skewed polygon are returned as positions
 * paired with sprite or picture fractions, for the caller to map and draw.
 */
#include "engine/render/mesh_builder.h"

#include "engine/core/node.h"
#include "engine/resources/sprite.h"

namespace engine {

Affine WorldTransform(const Node& node, const DrawContext& context) {
  return context.world ? *context.world : node.localToWorld();
}

Rect LocalRect(const Node& node, const DrawContext& context) { return context.rect ? *context.rect : node.rect(); }

void AddSpriteQuad(DrawList& list, const Affine& world, Rect local, const Sprite* sprite, Vec2 fracMin, Vec2 fracMax,
                   Color color) {
  if (local.w == 0 || local.h == 0) return;
  // Corners and uvs share the order AddQuad expects, so each corner must keep the same index in
  // both arrays.
  const Vec2 corners[4] = {world.Apply({local.x, local.y}), world.Apply({local.x, local.y + local.h}),
                           world.Apply({local.x + local.w, local.y + local.h}),
                           world.Apply({local.x + local.w, local.y})};
  Vec2 uvs[4];
  if (sprite) {
    uvs[0] = sprite->UvAt(fracMin.x, fracMin.y);
    uvs[1] = sprite->UvAt(fracMin.x, fracMax.y);
    uvs[2] = sprite->UvAt(fracMax.x, fracMax.y);
    uvs[3] = sprite->UvAt(fracMax.x, fracMin.y);
  }
  list.AddQuad(sprite ? sprite->texture.get() : nullptr, corners, uvs, color);
}

// Borders are divided by pixelsPerUnit for the local edges, while the fractions come from the
// unscaled borders. When borders shrink, the whole border picture is therefore squeezed, not
// cropped: left and right 20 in a width of 30 at 1 pixel per unit give k = 0.75, so both become 15
// and the middle column has no width.
NineSliceGrid ComputeNineSlice(Rect local, const Sprite& sprite) {
  float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1;
  float l = sprite.border.left / ppu, r = sprite.border.right / ppu;
  float b = sprite.border.bottom / ppu, t = sprite.border.top / ppu;
  if (l + r > local.w && l + r > 0) {
    float k = local.w / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > local.h && b + t > 0) {
    float k = local.h / (b + t);
    b *= k;
    t *= k;
  }
  float w = sprite.rect.w > 0 ? static_cast<float>(sprite.rect.w) : 1;
  float h = sprite.rect.h > 0 ? static_cast<float>(sprite.rect.h) : 1;
  NineSliceGrid g;
  g.x[0] = local.x;
  g.x[1] = local.x + l;
  g.x[2] = local.x + local.w - r;
  g.x[3] = local.x + local.w;
  g.y[0] = local.y;
  g.y[1] = local.y + b;
  g.y[2] = local.y + local.h - t;
  g.y[3] = local.y + local.h;
  g.fx[0] = 0;
  g.fx[1] = sprite.border.left / w;
  g.fx[2] = 1 - sprite.border.right / w;
  g.fx[3] = 1;
  g.fy[0] = 0;
  g.fy[1] = sprite.border.bottom / h;
  g.fy[2] = 1 - sprite.border.top / h;
  g.fy[3] = 1;
  return g;
}

namespace {

// One Sutherland-Hodgman pass against a vertical line: keeps x >= edge when
// keepAbove, else x <= edge.
int ClipVertical(const Vec2* in, int n, float edge, bool keepAbove, Vec2* out) {
  auto inside = [&](Vec2 p) { return keepAbove ? p.x >= edge : p.x <= edge; };
  int m = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = in[i], b = in[(i + 1) % n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[m++] = a;
    if (ia != ib) {
      // The ends lie on different sides of the edge, so b.x - a.x is never zero.
      float t = (edge - a.x) / (b.x - a.x);
      out[m++] = {edge, a.y + (b.y - a.y) * t};
    }
  }
  return m;
}

}  // namespace

int SkewedPolygon(Rect local, float skew, float line, Vec2 positions[6], Vec2 fractions[6]) {
  if (local.w <= 0 || local.h <= 0) return 0;
  float yLine = local.y + line * local.h;
  auto shift = [&](float y) { return skew * (y - yLine); };
  float y0 = local.y, y1 = local.y + local.h;
  float x0 = local.x, x1 = local.x + local.w;
  Vec2 shape[4] = {{x0 + shift(y0), y0}, {x0 + shift(y1), y1}, {x1 + shift(y1), y1}, {x1 + shift(y0), y0}};
  Vec2 tmp[6];
  int n = ClipVertical(shape, 4, x0, true, tmp);
  n = ClipVertical(tmp, n, x1, false, positions);
  for (int i = 0; i < n; ++i) {
    Vec2 p = positions[i];
    // Undoing the shear finds the picture point shown at each clipped corner: (0,0) in that
    // example came from x = 10, so its fraction is (0.1, 0).
    float px = p.x - shift(p.y);
    fractions[i] = {(px - x0) / local.w, (p.y - y0) / local.h};
  }
  return n;
}

}  // namespace engine
