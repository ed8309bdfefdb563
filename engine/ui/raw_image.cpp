/*
 * Draws one quad over the node's rectangle, textured with the part chosen by uvRect, and can size
 * the node to that part.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/node.h"
#include "engine/render/mesh_builder.h"

namespace engine {

void RawImage::SetNativeSize() {
  // A 200 pixel wide texture with uvRect.w 0.5 gives a width of 100.
  if (texture) node()->SetSize({texture->width() * uvRect.w, texture->height() * uvRect.h});
}

void RawImage::Draw(DrawList& list, const DrawContext& context) {
  Color c = color;
  c.a *= context.alpha;
  if (c.a <= 0) return;
  Affine world = WorldTransform(*node(), context);
  Rect r = LocalRect(*node(), context);
  if (r.w == 0 || r.h == 0) return;
  const Vec2 corners[4] = {world.Apply({r.x, r.y}), world.Apply({r.x, r.y + r.h}), world.Apply({r.x + r.w, r.y + r.h}),
                           world.Apply({r.x + r.w, r.y})};
  float u0 = uvRect.x, u1 = uvRect.x + uvRect.w;
  // With uvRect y 0.25 and h 0.5, v0 is 0.75 and v1 is 0.25.
  float v0 = 1 - uvRect.y, v1 = 1 - (uvRect.y + uvRect.h);  // texture v runs down from the top
  const Vec2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  list.AddQuad(texture.get(), corners, uvs, c);
}

}  // namespace engine
