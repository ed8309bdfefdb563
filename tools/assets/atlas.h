#pragma once
// Packs named sprites into one texture and writes its JSON table.

#include "sprite.h"

#include <map>
#include <string>
#include <vector>

namespace pictures {

struct AtlasRect {
    int x, y, w, h;
};

struct Atlas {
    Image image;
    std::map<std::string, AtlasRect> rects;
};

// Shelf packing, tallest first, with `padding` transparent pixels around every
// sprite so texture filtering never bleeds a neighbour in. The height is rounded
// up to a power of two.
Atlas pack_atlas(const std::vector<Sprite>& sprites, int width, int padding);

// {"texture": ..., "pixelsPerUnit": 2, "sprites": {name: {x, y, w, h}}}
std::string atlas_json(const Atlas& atlas, const std::string& textureFile);

}  // namespace pictures
