#pragma once
// The twelve month trophies of the challenge calendar, each with its own emblem.

#include "sprite.h"
#include "text.h"

#include <vector>

namespace pictures {

constexpr int kTrophySize = 256;

Image draw_trophy(const Fonts& fonts, int month);  // 1 to 12
void add_trophies(const Fonts& fonts, std::vector<Picture>& out);

}  // namespace pictures
