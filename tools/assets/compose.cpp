/*
 * Rebuilds a whole card by copying its pieces out of the atlas and pasting them, centred on their
 * spots, over a copy of the blank face. Pieces are looked up by name, and a missing name throws
 * std::runtime_error, which ends the composition.
 */
#include "compose.h"

#include "suits.h"

#include <stdexcept>

namespace pictures {

Image atlas_sprite(const Atlas& atlas, const std::string& name)
{
    const auto it = atlas.rects.find(name);
    if (it == atlas.rects.end()) throw std::runtime_error("no sprite " + name);
    const AtlasRect& r = it->second;
    Image image(r.w, r.h);
    Pen cr(image);
    // The negative offset moves the sprite's corner to the origin; the image, sized r.w by r.h,
    // cuts off its neighbours.
    cairo_set_source_surface(cr, atlas.image.surface(), -r.x, -r.y);
    cairo_paint(cr);
    return image;
}

std::string big_picture_name(int style, int suit, int value)
{
    std::string name = "card_" + std::to_string(style) + "_colorBig_" + std::to_string(suit);
    // Courts have their own picture: style 2, suit 1, value 12 gives card_2_colorBig_1_12, while
    // value 10 gives card_2_colorBig_1.
    if (value > 10) name += "_" + std::to_string(value);
    return name;
}

std::string value_name(int style, int suit, int value)
{
    return "card_" + std::to_string(style) + (is_red(suit) ? "_valueRed_" : "_valueBlack_") + std::to_string(value);
}

Image compose_card(const Atlas& atlas, const FaceStyle& style, int suit, int value)
{
    const std::string f = std::to_string(style.index);
    Image card = atlas_sprite(atlas, "card_img_face_" + f);
    const auto place = [&](const std::string& name, CardSpot spot) {
        const Image part = atlas_sprite(atlas, name);
        paste(card, part, spot_left(spot, part.width()), spot_top(spot, part.height()));
    };
    place(value_name(style.index, suit, value), style.value);
    place("card_" + f + "_colorSmall_" + std::to_string(suit), style.suit);
    place(big_picture_name(style.index, suit, value), kBigPictureSpot);
    return card;
}

}  // namespace pictures
