/*
 * Renders each court card as an image of its own and queues a face style's twelve as named
 * sprites.
 */
#include "courts.h"

#include "court_portrait.h"

#include <string>

namespace pictures {

Image draw_court(const FaceStyle& style, int suit, int rank)
{
    Image image(style.courtW, style.courtH);
    Pen cr(image);
    // One clear pixel all round, so nothing touches the sprite's edge.
    cairo_translate(cr, 1, 1);
    // Both axes take their scale from the width, so the figure is not stretched: a courtW of 102
    // gives one pixel per unit.
    cairo_scale(cr, (style.courtW - 2) / kPortraitW, (style.courtW - 2) / kPortraitW);
    Portrait(cr, style, suit, rank).draw();
    return image;
}

void add_court_sprites(const FaceStyle& style, std::vector<Sprite>& out)
{
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = Jack; rank <= King; ++rank)
            out.push_back({"card_" + std::to_string(style.index) + "_colorBig_" + std::to_string(suit) + "_" +
                               std::to_string(rank),
                           draw_court(style, suit, rank)});
}

}  // namespace pictures
