#pragma once
// Numbers every part of the board agrees on. A card is 100 x 147 layout units.
#include "engine/core/math.h"

struct Constants {
  static constexpr engine::Vec2 vectorZero{0, 0};
  static constexpr engine::Vec2 vectorHalf{0.5f, 0.5f};
  static constexpr engine::Vec2 baseCardSize{100, 147};
  static constexpr engine::Vec3 vectorRight{1, 0, 0};
  static constexpr engine::Vec3 vectorOne{1, 1, 1};
  static constexpr engine::Vec3 vectorZoom{1.1f, 1.1f, 0};
};
