#pragma once
// Cards put together from atlas sprites the way the card object lays them out.

#include "atlas.h"
#include "style.h"

#include <string>

namespace pictures {

// A copy of one atlas sprite.
Image atlas_sprite(const Atlas& atlas, const std::string& name);

// Face, value symbol, small suit and big suit (or court picture), each centred on
// its spot on the card.
Image compose_card(const Atlas& atlas, const FaceStyle& style, int suit, int value);

// The top-left pixel of a sprite of size (w, h) centred on a card spot.
inline double spot_left(CardSpot spot, int w) { return kCardW / 2.0 + spot.x * kPixelsPerUnit - w / 2.0; }
inline double spot_top(CardSpot spot, int h) { return kCardH / 2.0 - spot.y * kPixelsPerUnit - h / 2.0; }

std::string big_picture_name(int style, int suit, int value);
std::string value_name(int style, int suit, int value);

}  // namespace pictures
