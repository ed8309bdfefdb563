#pragma once
// The six wallpapers: felt-like cloths at portrait phone size.

#include "sprite.h"

#include <vector>

namespace pictures {

constexpr int kWallW = 1080, kWallH = 1920, kWallCount = 6;

Image draw_wall(int index);  // 1 to 6
void add_walls(std::vector<Picture>& out);

}  // namespace pictures
