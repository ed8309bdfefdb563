#pragma once
// A named rectangle of a texture, with a nine-slice border. Pictures are drawn
// at pixelsPerUnit pixels per layout unit (2 by default: a card picture of
// 200 x 294 pixels is a card of 100 x 147 units).
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/resources/texture.h"

namespace engine {

// Pixel rectangle inside a texture; x, y is the top-left pixel.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// Nine-slice border in pixels of the sprite.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
  static constexpr float kDefaultPixelsPerUnit = 2;

  std::string name;
  std::shared_ptr<Texture> texture;
  PixelRect rect;
  SpriteBorder border;
  float pixelsPerUnit = kDefaultPixelsPerUnit;

  // Size in layout units when drawn unscaled.
  Vec2 nativeSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // Texture coordinates (v down from the top of the texture) of a point given
  // as fractions of the sprite, fx from the left edge and fy from the BOTTOM.
  Vec2 UvAt(float fx, float fy) const;
  // A sprite covering a whole texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                             float pixelsPerUnit = kDefaultPixelsPerUnit);
};

}  // namespace engine
