/*
 * Draws the card backs and names them as sprites. draw_back lays down the card's edge and white
 * face, clips and shifts to the inner area, lets one pattern function fill it, then adds a sheen
 * and a thin border. The patterns rely on that clip: they paint their whole background and let
 * shapes run past the edges.
 */
#include "backs.h"

#include "card_faces.h"
#include "style.h"
#include "suits.h"

#include <cmath>
#include <string>

namespace pictures {

namespace {

constexpr double kInset = 9;  // white margin around the pattern
constexpr double kW = kCardW - 2 * kInset, kH = kCardH - 2 * kInset;

// The patterns draw in the pattern area's own coordinates: (0, 0) to (kW, kH).

void lattice(cairo_t* cr)
{
    set_vertical_gradient(cr, 0, hex(0x2a63bd), kH, hex(0x173f84));
    cairo_paint(cr);
    const double step = 18;
    // Starting kH to the left lets slanted lines that begin outside the area still cross it, so
    // the left side is covered too.
    for (double d = -kH; d < kW + kH; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kH, kH);
        cairo_move_to(cr, d, kH);
        cairo_line_to(cr, d + kH, 0);
    }
    cairo_set_source_rgba(cr, 0.75, 0.85, 1, 0.45);
    cairo_set_line_width(cr, 1.6);
    // All lines are stroked as one path, so the translucent colour is not laid on twice where they
    // cross.
    cairo_stroke(cr);
    for (double y = 0; y <= kH + step; y += step)
        for (double x = std::fmod(y / 2, step); x <= kW + step; x += step) {
            // Without a new sub-path, cairo would join each dot to the previous one with a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

void rosettes(cairo_t* cr)
{
    set_vertical_gradient(cr, 0, hex(0xc0223a), kH, hex(0x86101f));
    cairo_paint(cr);
    const double r = 12;
    for (double y = 0; y <= kH + r; y += r * std::sqrt(3.0)) {
        for (double x = 0; x <= kW + r; x += 2 * r)
            for (double off : {0.0, 1.0}) {
                cairo_new_sub_path(cr);
                // The second circle is shifted by half a cell, 12 across and about 10.4 down. Its
                // centre is then about 15.9 from the first, less than the 24 of a diameter, so the
                // circles overlap into petals.
                cairo_arc(cr, x + off * r, y + off * r * std::sqrt(3.0) / 2, r, 0, 2 * M_PI);
            }
    }
    cairo_set_source_rgba(cr, 1, 0.82, 0.8, 0.42);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

void chevrons(cairo_t* cr)
{
    set_vertical_gradient(cr, 0, hex(0x23845a), kH, hex(0x145238));
    cairo_paint(cr);
    const double step = 14, half = 11;
    for (double y = -step; y < kH + step; y += step) {
        // Each row starts left of the area and zigzags: peaks 7 above y at x = 0, 22, 44 and
        // valleys at 11, 33.
        cairo_move_to(cr, -half, y);
        for (double x = 0; x <= kW + 2 * half; x += 2 * half) {
            cairo_line_to(cr, x, y - 7);
            cairo_line_to(cr, x + half, y);
        }
    }
    cairo_set_source_rgba(cr, 0.8, 1, 0.88, 0.4);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void sunburst(cairo_t* cr)
{
    set_vertical_gradient(cr, 0, hex(0x1c2c55), kH, hex(0x0d1530));
    cairo_paint(cr);
    const double cx = kW / 2, cy = kH / 2;
    // Steps of two over 48 slices of 7.5 degrees give 24 rays with equal gaps between them.
    for (int i = 0; i < 48; i += 2) {
        const double a0 = i * M_PI / 24, a1 = (i + 1) * M_PI / 24;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 300 * std::cos(a0), cy + 300 * std::sin(a0));
        cairo_line_to(cr, cx + 300 * std::cos(a1), cy + 300 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 0.95, 0.78, 0.35, 0.16);
    cairo_fill(cr);
    // Gold double frame and a medallion with the four suits.
    const Rgb gold = hex(0xe3b955);
    for (double inset : {7.0, 11.5}) {
        rounded_rect(cr, inset, inset, kW - 2 * inset, kH - 2 * inset, 8);
        // The outer frame, at inset 7, is 2 wide and nearly opaque; the inner one, at 11.5, is 1
        // wide and fainter.
        set_rgb(cr, gold, inset < 8 ? 0.95 : 0.6);
        cairo_set_line_width(cr, inset < 8 ? 2 : 1);
        cairo_stroke(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
    set_rgb(cr, hex(0x111c3d));
    // Keeps the circle's path, so the gold stroke below follows the same outline.
    cairo_fill_preserve(cr);
    set_rgb(cr, gold);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 28.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    const double spots[4][2] = {{0, -13}, {13, 0}, {0, 13}, {-13, 0}};
    // Places the suits above, right, below and left of the centre, 13 away; the single fill after
    // the loop colours all four.
    for (int s = 0; s < 4; ++s) suit_path(cr, s, cx + spots[s][0], cy + spots[s][1], 14);
    set_rgb(cr, gold);
    cairo_fill(cr);
}

void scales(cairo_t* cr)
{
    set_vertical_gradient(cr, 0, hex(0x7040a8), kH, hex(0x43216e));
    cairo_paint(cr);
    const double r = 11;
    int row = 0;
    for (double y = -r; y <= kH + r; y += r * 0.9, ++row) {
        // Odd rows start 11 further right, half the spacing of 22, so their arcs sit between those
        // of the row above.
        for (double x = (row % 2) * r; x <= kW + r; x += 2 * r) {
            cairo_new_sub_path(cr);
            // With y pointing down, 0 to pi is the lower half of the circle. Rows are 9.9 apart,
            // less than the radius of 11, so they overlap like scales.
            cairo_arc(cr, x, y, r, 0, M_PI);
        }
    }
    cairo_set_source_rgba(cr, 0.92, 0.82, 1, 0.4);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void waves(cairo_t* cr)
{
    set_vertical_gradient(cr, 0, hex(0x14878a), kH, hex(0x0b5257));
    cairo_paint(cr);
    for (double y = -10; y < kH + 12; y += 9) {
        cairo_move_to(cr, 0, y);
        // 6 pi across the width makes three full waves; y / 13 moves the phase by about 0.69
        // radians from row to row, so the crests drift sideways.
        for (double x = 0; x <= kW; x += 2) cairo_line_to(cr, x, y + 3.5 * std::sin(x / kW * 6 * M_PI + y / 13));
    }
    cairo_set_source_rgba(cr, 0.8, 1, 0.98, 0.38);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // A round white badge with a spade in the middle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, kW / 2, kH / 2, 24, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.96);
    cairo_fill(cr);
    suit_path(cr, 3, kW / 2, kH / 2, 26);
    set_rgb(cr, hex(0x0c5b60));
    cairo_fill(cr);
}

}  // namespace

// Indexes 1 to 5 have a case of their own; 6, like other values, draws the waves.
Image draw_back(int index)
{
    Image image(kCardW, kCardH);
    Pen cr(image);
    card_outline(cr, 0);
    set_rgb(cr, hex(0x9c9ea3));
    cairo_fill(cr);
    card_outline(cr, 1.6);
    set_rgb(cr, hex(0xfdfdfb));
    cairo_fill(cr);

    // Saved so that the clip and the shifted origin end before the border, which is drawn in card
    // coordinates. The clip shape is also in card coordinates, so it has to be set before the
    // translate.
    cairo_save(cr);
    rounded_rect(cr, kInset, kInset, kW, kH, kCardRadius - kInset + 3);
    cairo_clip(cr);
    cairo_translate(cr, kInset, kInset);
    switch (index) {
    case 1: lattice(cr); break;
    case 2: rosettes(cr); break;
    case 3: chevrons(cr); break;
    case 4: sunburst(cr); break;
    case 5: scales(cr); break;
    default: waves(cr); break;
    }
    // A soft sheen from the top left corner.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(0, 0, kW, kH);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.16);
    // The white fades out halfway along the diagonal, leaving the lower right half unchanged.
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);

    // The half-unit offset centres the line of width 1 on 9.5, so it covers exactly 9 to 10.
    rounded_rect(cr, kInset + 0.5, kInset + 0.5, kW - 1, kH - 1, kCardRadius - kInset + 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return image;
}

void add_back_sprites(std::vector<Sprite>& out)
{
    // Sprite numbers start at 1 to match the cases in draw_back. Raising kBackCount above 6
    // without a new case would give the waves again under another name.
    for (int i = 1; i <= kBackCount; ++i) out.push_back({"card_img_back_" + std::to_string(i), draw_back(i)});
}

}  // namespace pictures
