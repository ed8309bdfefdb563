#pragma once
// The six card backs, each with its own pattern and colour.

#include "sprite.h"

#include <vector>

namespace pictures {

constexpr int kBackCount = 6;

Image draw_back(int index);  // 1 to 6
void add_back_sprites(std::vector<Sprite>& out);

}  // namespace pictures
