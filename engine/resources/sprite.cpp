/*
 * Maps points of a sprite to texture coordinates and builds sprites that cover a whole texture.
 */
#include "engine/resources/sprite.h"

namespace engine {

Vec2 Sprite::UvAt(float fx, float fy) const {
  if (!texture || texture->width() == 0 || texture->height() == 0) return {fx, 1 - fy};
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // For rect {200, 0, 200, 294} in a 400 x 294 texture, fx 0.5 and fy 1 give u = 300 / 400 = 0.75
  // and v = 0, the top edge.
  return {(rect.x + fx * rect.w) / tw, (rect.y + (1 - fy) * rect.h) / th};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->name = texture->name;
    s->rect = {0, 0, texture->width(), texture->height()};
  }
  s->texture = std::move(texture);
  // nativeSize divides by this, so zero and negative values become the default.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
  return s;
}

}  // namespace engine
