#pragma once
// The twelve court pictures of a face style: Jack, Queen and King of each suit,
// drawn as framed portraits.

#include "sprite.h"
#include "style.h"

#include <vector>

namespace pictures {

// rank: 11 Jack, 12 Queen, 13 King.
Image draw_court(const FaceStyle& style, int suit, int rank);

void add_court_sprites(const FaceStyle& style, std::vector<Sprite>& out);

}  // namespace pictures
