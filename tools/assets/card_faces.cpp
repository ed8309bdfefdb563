/*
 * Paints the pieces of a card as separate images: blank face, value label, small suit and big
 * suit, with sizes, fonts and colours taken from a FaceStyle. add_face_sprites runs the draw
 * functions and appends their images under names built from style.index. compose.cpp rebuilds the
 * same names to fetch the pieces from the atlas, so a change of spelling here has to be made there
 * too.
 */
#include "card_faces.h"

#include "suits.h"

#include <string>

namespace pictures {

void card_outline(cairo_t* cr, double inset)
{
    // Lays the path and leaves the painting to the caller, who sets a source and then fills or
    // strokes. The corner radius shrinks with the inset, which keeps nested outlines parallel
    // round the corners.
    rounded_rect(cr, inset, inset, kCardW - 2 * inset, kCardH - 2 * inset, kCardRadius - inset);
}

Image draw_face(const FaceStyle& style)
{
    Image image(kCardW, kCardH);
    Pen cr(image);
    card_outline(cr, 0);
    set_rgb(cr, style.border);
    cairo_fill(cr);
    // The paper leaves a rim 1.6 wide of the border colour uncovered, so it has to come second.
    card_outline(cr, 1.6);
    set_vertical_gradient(cr, 0, style.paperTop, kCardH, style.paperBottom);
    cairo_fill(cr);
    // A faint inner bevel: light along the top edge, softer shade along the bottom.
    card_outline(cr, 2.6);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, 0, 0, kCardH);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0, 0, 0, 0.05);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    return image;
}

namespace {

const char* value_text(int value)
{
    static const char* names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // Expects 1 to 13 and does not check: 1 reads entry 0, "A", and 13 reads entry 12, "K".
    return names[value - 1];
}

}  // namespace

Image draw_value(const FaceStyle& style, const Fonts& fonts, int value, bool red)
{
    Image image(style.valueW, style.valueH);
    Pen cr(image);
    TextStyle text{fonts.face(value == 10 ? style.tenFont : style.valueFont), style.valueCap, 1, 0};
    double shift = 0;
    // Ten is the one label with two characters, hence its own font, horizontal scale, tracking and
    // sideways shift.
    if (value == 10) {
        text.xScale = style.tenXScale;
        text.tracking = style.tenTracking;
        shift = style.tenShift;
    }
    // Capitals sit a little above the sprite's centre, so the tails of J and Q
    // stay clear of the card that covers this one in a column.
    text_path_centred(cr, text, value_text(value), style.valueW / 2.0 + shift, style.valueH / 2.0 - 4);
    set_rgb(cr, suit_colour(style, red));
    cairo_fill(cr);
    return image;
}

Image draw_small_suit(const FaceStyle& style, int suit)
{
    Image image(style.smallSize, style.smallSize);
    Pen cr(image);
    suit_path(cr, suit, style.smallSize / 2.0, style.smallSize / 2.0, style.smallSuit);
    set_rgb(cr, suit_colour(style, is_red(suit)));
    cairo_fill(cr);
    return image;
}

Image draw_big_suit(const FaceStyle& style, int suit)
{
    Image image(style.bigSize, style.bigSize);
    Pen cr(image);
    const double c = style.bigSize / 2.0, h = style.bigSuit;
    const Rgb colour = suit_colour(style, is_red(suit));
    suit_path(cr, suit, c, c, h);
    if (style.suitGradient)
        set_vertical_gradient(cr, c - h / 2, shade(colour, is_red(suit) ? 0.18 : 0.1), c + h / 2,
                              shade(colour, -0.12));
    else
        set_rgb(cr, colour);
    // The path is kept because the gloss clips to it. cairo_clip then uses it up; without the
    // gradient it survives until cairo_new_path below.
    cairo_fill_preserve(cr);
    if (style.suitGradient) {
        // A soft gloss on the upper half gives the symbol some body.
        cairo_save(cr);
        cairo_clip(cr);
        // The white fades to alpha 0 at the centre line, and a linear gradient holds its last stop
        // beyond its end, so the lower half stays as it was.
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, c - h / 2, 0, c);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, is_red(suit) ? 0.2 : 0.12);
        cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
        cairo_set_source(cr, gloss);
        cairo_paint(cr);
        cairo_pattern_destroy(gloss);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    return image;
}

void add_face_sprites(const FaceStyle& style, const Fonts& fonts, std::vector<Sprite>& out)
{
    // One style yields 35 sprites: 1 face, 26 values and 8 suits. Values count from 1, suits from
    // 0.
    const std::string f = std::to_string(style.index);
    out.push_back({"card_img_face_" + f, draw_face(style)});
    for (int v = 1; v <= 13; ++v) {
        out.push_back({"card_" + f + "_valueRed_" + std::to_string(v), draw_value(style, fonts, v, true)});
        out.push_back({"card_" + f + "_valueBlack_" + std::to_string(v), draw_value(style, fonts, v, false)});
    }
    for (int s = 0; s < 4; ++s) {
        out.push_back({"card_" + f + "_colorSmall_" + std::to_string(s), draw_small_suit(style, s)});
        out.push_back({"card_" + f + "_colorBig_" + std::to_string(s), draw_big_suit(style, s)});
    }
}

}  // namespace pictures
