#pragma once
// Everything on one sheet: composed cards, a tableau as the player sees it,
// the raw atlas sprites and every loose picture.

#include "atlas.h"
#include "sprite.h"
#include "text.h"

#include <vector>

namespace pictures {

Image contact_sheet(const Fonts& fonts, const Atlas& atlas, const std::vector<Picture>& loose);

}  // namespace pictures
