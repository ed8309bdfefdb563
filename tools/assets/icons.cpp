/*
 * Draws the interface icons from a table that maps each name to a small drawing function. A glyph
 * works in a 100-unit box and uses whatever source colour is already set, which lets draw_icon run
 * the same glyph twice: once in black, blurred into a shadow, then in white or grey on top.
 * add_icons walks the name list and makes both variants of each icon. The list and the table are
 * kept by hand, so a new icon needs an entry in both.
 */
#include "icons.h"

#include "effects.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace pictures {

namespace {

// Glyphs are drawn in a 100 x 100 box in the current source colour.
using Glyph = std::function<void(cairo_t*)>;

// Strokes the current path with round ends and corners. The path is used up by this, but the
// width, cap and join stay set in the context for whatever the glyph draws next.
void stroke(cairo_t* cr, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills a triangle around (x, y): the tip lies `size` away along `angle`, the rear corners 0.8 of
// that, 2.2 radians to either side. At (88, 30) with angle 0 and size 15 the tip is at x 103 and
// the rear edge near x 81.
void arrow_head(cairo_t* cr, double x, double y, double angle, double size)
{
    cairo_move_to(cr, x + size * std::cos(angle), y + size * std::sin(angle));
    cairo_line_to(cr, x + size * 0.8 * std::cos(angle + 2.2), y + size * 0.8 * std::sin(angle + 2.2));
    cairo_line_to(cr, x + size * 0.8 * std::cos(angle - 2.2), y + size * 0.8 * std::sin(angle - 2.2));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The outline is stroked before it is filled, which rounds the corners and grows the shape by 3
// units; the preserving stroke keeps the path for the fill.
void speaker(cairo_t* cr)
{
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 50, 80);
    cairo_line_to(cr, 30, 62);
    cairo_line_to(cr, 14, 62);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

// The table is built on the first call and shared afterwards.
const std::map<std::string, Glyph>& glyphs()
{
    static const std::map<std::string, Glyph> table = {
        {"settings", [](cairo_t* cr) {
             // Sixteen arcs of 22.5 degrees alternate between radius 44 and 33, and cairo_arc
             // links each to the one before with a straight line, which gives eight teeth.
             for (int i = 0; i < 16; ++i) {
                 const double a = i * M_PI / 8 - M_PI / 16, a2 = a + M_PI / 8;
                 const double r = i % 2 ? 33 : 44;
                 cairo_arc(cr, 50, 50, r, a, a2);
             }
             cairo_close_path(cr);
             // The new sub-path avoids a line from the rim to the hole. The hole runs against the
             // direction of the rim, so Cairo's default winding rule leaves it empty.
             cairo_new_sub_path(cr);
             cairo_arc_negative(cr, 50, 50, 14, 2 * M_PI, 0);
             cairo_fill(cr);
         }},
        {"themes", [](cairo_t* cr) {
             // A painter's palette with four paint wells and a thumb hole.
             cairo_move_to(cr, 52, 10);
             cairo_curve_to(cr, 80, 10, 92, 30, 90, 50);
             cairo_curve_to(cr, 88, 66, 72, 64, 66, 72);
             cairo_curve_to(cr, 60, 82, 70, 90, 56, 90);
             cairo_curve_to(cr, 28, 90, 10, 72, 10, 50);
             cairo_curve_to(cr, 10, 26, 28, 10, 52, 10);
             cairo_close_path(cr);
             const double wells[4][2] = {{32, 36}, {50, 25}, {70, 34}, {28, 58}};
             // Wells and thumb hole run counter to the clockwise outline, so the single fill below
             // leaves them open.
             for (const auto& w : wells) {
                 cairo_new_sub_path(cr);
                 cairo_arc_negative(cr, w[0], w[1], 7, 2 * M_PI, 0);
             }
             cairo_new_sub_path(cr);
             cairo_arc_negative(cr, 50, 70, 7.5, 2 * M_PI, 0);
             cairo_fill(cr);
         }},
        {"hint", [](cairo_t* cr) {
             cairo_move_to(cr, 38, 66);
             cairo_curve_to(cr, 38, 56, 26, 50, 26, 38);
             // With y down, going from pi to 2 pi passes over the top of the bulb, from (26, 38)
             // to (74, 38), where the side curves meet it.
             cairo_arc(cr, 50, 38, 24, M_PI, 2 * M_PI);
             cairo_curve_to(cr, 74, 50, 62, 56, 62, 66);
             cairo_close_path(cr);
             cairo_fill(cr);
             cairo_move_to(cr, 39, 75);
             cairo_line_to(cr, 61, 75);
             cairo_move_to(cr, 42, 86);
             cairo_line_to(cr, 58, 86);
             stroke(cr, 7);
         }},
        {"undo", [](cairo_t* cr) {
             // The arc starts at the left near (24, 52) and runs clockwise over the top to the
             // bottom. The arrow head sits on its start and points up, against the drawing
             // direction.
             cairo_arc(cr, 52, 56, 28, -M_PI * 0.95, M_PI * 0.6);
             stroke(cr, 11);
             arrow_head(cr, 24, 48, -M_PI / 2 - 0.15, 20);
         }},
        {"pause", [](cairo_t* cr) {
             rounded_rect(cr, 24, 16, 18, 68, 6);
             rounded_rect(cr, 58, 16, 18, 68, 6);
             cairo_fill(cr);
         }},
        {"newgame", [](cairo_t* cr) {
             rounded_rect(cr, 20, 10, 60, 80, 10);
             stroke(cr, 8);
             cairo_move_to(cr, 50, 34);
             cairo_line_to(cr, 50, 66);
             cairo_move_to(cr, 34, 50);
             cairo_line_to(cr, 66, 50);
             stroke(cr, 9);
         }},
        {"reshuffle", [](cairo_t* cr) {
             cairo_move_to(cr, 12, 30);
             cairo_curve_to(cr, 40, 30, 52, 70, 78, 70);
             cairo_move_to(cr, 12, 70);
             cairo_curve_to(cr, 40, 70, 52, 30, 78, 30);
             stroke(cr, 9);
             // The curves end at x 78 and their round caps reach 82.5, just past the heads' rear
             // edge near 81, so no gap shows.
             arrow_head(cr, 88, 30, 0, 15);
             arrow_head(cr, 88, 70, 0, 15);
         }},
        {"magic", [](cairo_t* cr) {
             cairo_move_to(cr, 18, 84);
             cairo_line_to(cr, 62, 40);
             stroke(cr, 11);
             cairo_move_to(cr, 62, 40);
             cairo_line_to(cr, 72, 30);
             stroke(cr, 13);
             // Each spark is a centre and a reach. Both control points of every curve lie on the
             // centre, which pulls the sides inward into a four-pointed star: {78, 16, 11} has its
             // tips at (78, 5), (89, 16), (78, 27) and (67, 16).
             const double sparks[3][3] = {{78, 16, 11}, {88, 48, 8}, {46, 18, 7}};
             for (const auto& s : sparks) {
                 cairo_move_to(cr, s[0], s[1] - s[2]);
                 cairo_curve_to(cr, s[0], s[1], s[0], s[1], s[0] + s[2], s[1]);
                 cairo_curve_to(cr, s[0], s[1], s[0], s[1], s[0], s[1] + s[2]);
                 cairo_curve_to(cr, s[0], s[1], s[0], s[1], s[0] - s[2], s[1]);
                 cairo_curve_to(cr, s[0], s[1], s[0], s[1], s[0], s[1] - s[2]);
                 cairo_close_path(cr);
             }
             // Only the width is set here; the round joins are left over from the stroke() calls
             // above.
             cairo_set_line_width(cr, 4.5);
             cairo_stroke_preserve(cr);
             cairo_fill(cr);
         }},
        {"calendar", [](cairo_t* cr) {
             rounded_rect(cr, 14, 20, 72, 66, 9);
             stroke(cr, 7);
             cairo_rectangle(cr, 14, 20, 72, 18);
             cairo_fill(cr);
             cairo_move_to(cr, 34, 12);
             cairo_line_to(cr, 34, 26);
             cairo_move_to(cr, 66, 12);
             cairo_line_to(cr, 66, 26);
             stroke(cr, 7);
             // Six day cells, with left edges at x 27, 44 and 61 and top edges at y 48 and 64,
             // gathered in one path and filled together.
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 3; ++c) rounded_rect(cr, 27 + c * 17, 48 + r * 16, 12, 10, 2);
             cairo_fill(cr);
         }},
        {"statistics", [](cairo_t* cr) {
             rounded_rect(cr, 18, 52, 16, 32, 4);
             rounded_rect(cr, 42, 32, 16, 52, 4);
             rounded_rect(cr, 66, 14, 16, 70, 4);
             cairo_fill(cr);
             cairo_move_to(cr, 10, 91);
             cairo_line_to(cr, 90, 91);
             stroke(cr, 6);
         }},
        {"close", [](cairo_t* cr) {
             cairo_move_to(cr, 22, 22);
             cairo_line_to(cr, 78, 78);
             cairo_move_to(cr, 78, 22);
             cairo_line_to(cr, 22, 78);
             stroke(cr, 13);
         }},
        {"arrow_left", [](cairo_t* cr) {
             cairo_move_to(cr, 64, 14);
             cairo_line_to(cr, 30, 50);
             cairo_line_to(cr, 64, 86);
             stroke(cr, 14);
         }},
        {"arrow_right", [](cairo_t* cr) {
             cairo_move_to(cr, 36, 14);
             cairo_line_to(cr, 70, 50);
             cairo_line_to(cr, 36, 86);
             stroke(cr, 14);
         }},
        {"check", [](cairo_t* cr) {
             cairo_move_to(cr, 16, 52);
             cairo_line_to(cr, 40, 76);
             cairo_line_to(cr, 86, 26);
             stroke(cr, 14);
         }},
        {"star", [](cairo_t* cr) {
             // The centre lies below the middle because the upper tip rises 44 units while the
             // lowest ones drop only about 36, so the star spans roughly y 10 to 90.
             star_path(cr, 50, 54, 44, 19);
             cairo_set_line_width(cr, 6);
             cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
             cairo_stroke_preserve(cr);
             cairo_fill(cr);
         }},
        {"sound_on", [](cairo_t* cr) {
             speaker(cr);
             cairo_arc(cr, 52, 50, 16, -0.9, 0.9);
             // Without a new sub-path Cairo would join the two sound waves with a line.
             cairo_new_sub_path(cr);
             cairo_arc(cr, 52, 50, 32, -0.85, 0.85);
             stroke(cr, 7);
         }},
        {"sound_off", [](cairo_t* cr) {
             speaker(cr);
             cairo_move_to(cr, 64, 36);
             cairo_line_to(cr, 88, 64);
             cairo_move_to(cr, 88, 36);
             cairo_line_to(cr, 64, 64);
             stroke(cr, 8);
         }},
    };
    return table;
}

}  // namespace

// The order here is the order in which add_icons emits the pictures. Each name must match a key in
// glyphs(), or draw_icon throws.
const std::vector<std::string>& icon_names()
{
    static const std::vector<std::string> names = {
        "settings", "themes", "hint", "undo", "pause", "newgame", "reshuffle", "magic", "calendar",
        "statistics", "close", "arrow_left", "arrow_right", "check", "star", "sound_on", "sound_off",
    };
    return names;
}

Image draw_icon(const std::string& name, bool grey)
{
    const auto it = glyphs().find(name);
    if (it == glyphs().end()) throw std::runtime_error("no icon " + name);
    // The box covers 86% of the icon, about 110 of 128 pixels, with a margin of about 9 on each
    // side for the shadow and for glyph parts that reach past 100.
    const double scale = kIconSize / 100.0 * 0.86, offset = kIconSize * 0.07;
    // Every call has its own Pen, so line settings do not carry over and the drawing is flushed
    // before blur touches the pixels. `dy` is in pixels, since the translation comes before the
    // scaling.
    const auto glyph = [&](const Image& target, double dy, Rgb colour, double alpha) {
        Pen cr(target);
        cairo_translate(cr, offset, offset + dy);
        cairo_scale(cr, scale, scale);
        set_rgb(cr, colour, alpha);
        it->second(cr);
    };
    Image image(kIconSize, kIconSize);
    // The shadow sits 3 pixels lower and must be blurred before the glyph is drawn, or the glyph
    // would blur too.
    glyph(image, 3, {0, 0, 0}, grey ? 0.2 : 0.35);
    blur(image, 6);
    glyph(image, 0, grey ? hex(0x9c9c9c) : hex(0xffffff), 1);
    return image;
}

void add_icons(std::vector<Picture>& out)
{
    for (const std::string& name : icon_names()) {
        out.push_back({"UI/icon_" + name, draw_icon(name, false), {}});
        out.push_back({"UI/icon_" + name + "_grey", draw_icon(name, true), {}});
    }
}

}  // namespace pictures
