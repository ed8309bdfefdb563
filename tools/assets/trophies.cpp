/*
 * Draws a gold cup for each month, with a numbered plinth and an enamel badge carrying a white
 * emblem, and adds the twelve pictures to a list. draw_trophy() paints from back to front: cup,
 * stand, badge, emblem. Positions are fixed pixel coordinates around the centre line x = 128, so
 * the parts have to be moved together. The helpers share one context and its current path, and
 * each painting step ends with a fill or stroke that empties the path for the next.
 */
#include "trophies.h"

#include "effects.h"
#include "suits.h"

#include <cmath>
#include <string>

namespace pictures {

namespace {

struct Month {
    Rgb enamel;  // the badge colour behind the emblem
    int cup;     // 0 goblet, 1 bowl, 2 tall cup
};

// Indexed by month - 1, so June is the sixth entry: orange enamel on a tall cup. The cup shapes
// repeat in the order 0, 1, 2.
const Month kMonths[12] = {
    {hex(0x3f8fd8), 0}, {hex(0xe0487a), 1}, {hex(0x2f9e55), 2}, {hex(0x4aa8d8), 0},
    {hex(0xb65fc8), 1}, {hex(0xf39a1e), 2}, {hex(0xd8403a), 0}, {hex(0x1f9fae), 1},
    {hex(0xd9672a), 2}, {hex(0xe07b22), 0}, {hex(0x8a5a34), 1}, {hex(0x2a8a4a), 2},
};

constexpr Rgb kGoldLight = hex(0xffe38a), kGold = hex(0xf2bf3a), kGoldDark = hex(0xa8731a);

// Paints the current path with gold and a brown outline, and uses the path up. x0 and x1 are the
// left and right ends of the shading; beyond them the dark end colour continues.
void gold_fill(cairo_t* cr, double x0, double x1)
{
    // Metal shading runs across the cup: light left of centre, dark at the rims.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, kGoldLight.r, kGoldLight.g, kGoldLight.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, kGold.r, kGold.g, kGold.b);
    cairo_pattern_add_color_stop_rgb(p, 1, kGoldDark.r, kGoldDark.g, kGoldDark.b);
    // The context takes its own reference to the pattern, so ours can be dropped after the fill.
    cairo_set_source(cr, p);
    // Keeps the path, because the outline below strokes the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_rgb(cr, hex(0x7a4f10));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void cup_body(cairo_t* cr, int shape)
{
    // Handles first, so the bowl covers their inner ends.
    for (double s : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The wide bowl needs its handles further out: their centres are at 44 and 212, against 58
        // and 198 for the other cups.
        const double x = 128 + s * (shape == 1 ? 84 : 70);
        cairo_arc(cr, x, shape == 2 ? 70 : 76, 24, 0, 2 * M_PI);
        cairo_set_line_width(cr, 13);
        set_rgb(cr, hex(0x7a4f10));
        // The 8 pixel gold stroke goes over this 13 pixel brown one, which leaves a 2.5 pixel
        // outline on both sides of the handle.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 8);
        set_rgb(cr, kGold);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // The three outlines are mirrored about x = 128 and end at (128, 146), where the stem from
    // stand() meets them. A new shape should end there too.
    switch (shape) {
    case 0:  // goblet
        cairo_move_to(cr, 56, 30);
        cairo_line_to(cr, 200, 30);
        cairo_curve_to(cr, 200, 100, 170, 140, 128, 146);
        cairo_curve_to(cr, 86, 140, 56, 100, 56, 30);
        break;
    case 1:  // wide bowl
        cairo_move_to(cr, 46, 40);
        cairo_line_to(cr, 210, 40);
        cairo_curve_to(cr, 206, 112, 172, 144, 128, 146);
        cairo_curve_to(cr, 84, 144, 50, 112, 46, 40);
        break;
    default:  // tall cup
        cairo_move_to(cr, 66, 18);
        cairo_line_to(cr, 190, 18);
        cairo_curve_to(cr, 186, 90, 174, 136, 128, 146);
        cairo_curve_to(cr, 82, 136, 70, 90, 66, 18);
        break;
    }
    cairo_close_path(cr);
    // The same span serves all three shapes. It fits the wide bowl exactly, so the narrower cups
    // do not quite reach the darkest tone at their sides.
    gold_fill(cr, 46, 210);
    // The rim.
    const double rimY = shape == 0 ? 30 : shape == 1 ? 40 : 18;
    // The rim overhangs the opening by 4 pixels on each side: the goblet's opening is 144 wide and
    // its rim 152. Change it along with the outline above.
    const double rimW = shape == 1 ? 172 : shape == 0 ? 152 : 132;
    rounded_rect(cr, 128 - rimW / 2, rimY - 8, rimW, 14, 7);
    gold_fill(cr, 128 - rimW / 2, 128 + rimW / 2);
}

void stand(cairo_t* cr, const Fonts& fonts, int month)
{
    // Stem, knot and a two-step plinth with the month's number on its plate.
    cairo_move_to(cr, 116, 144);
    cairo_line_to(cr, 140, 144);
    cairo_curve_to(cr, 136, 168, 146, 180, 156, 188);
    cairo_line_to(cr, 100, 188);
    cairo_curve_to(cr, 110, 180, 120, 168, 116, 144);
    cairo_close_path(cr);
    gold_fill(cr, 100, 156);
    rounded_rect(cr, 110, 156, 36, 12, 6);
    gold_fill(cr, 110, 146);
    rounded_rect(cr, 70, 188, 116, 22, 5);
    set_vertical_gradient(cr, 188, hex(0x6b4a33), 210, hex(0x3e2a1c));
    cairo_fill(cr);
    // The lower step starts at 208, two pixels above the end of the upper one at 210, so no gap
    // shows between them.
    rounded_rect(cr, 56, 208, 144, 42, 6);
    set_vertical_gradient(cr, 208, hex(0x5a3c28), 250, hex(0x2e1f15));
    cairo_fill(cr);
    rounded_rect(cr, 92, 215, 72, 28, 5);
    gold_fill(cr, 92, 164);
    // The plate runs from y = 215 to 243, so 229 is its middle.
    text_path_centred(cr, {fonts.face(Font::SansBold), 16, 1, 0}, std::to_string(month), 128, 229);
    set_rgb(cr, hex(0x5a3a0c));
    cairo_fill(cr);
}

// Adds a pointed leaf to the path, with its base at (cx, cy) and its tip `length` away, straight
// up at angle 0 and turning clockwise as the angle grows. `width` only places the control points:
// the curve reaches three quarters of it on each side, so a width of 20 gives a leaf 30 across.
void petal(cairo_t* cr, double cx, double cy, double angle, double length, double width)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, width, -length * 0.3, width, -length * 0.8, 0, -length);
    cairo_curve_to(cr, -width, -length * 0.8, -width, -length * 0.3, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The month's emblem in white, centred on (cx, cy) and about 2r across.
void emblem(cairo_t* cr, int month, double cx, double cy, double r)
{
    // White is set once here; cases that switch to translucent black for details have to set it
    // again before drawing more white.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (month) {
    case 1:  // snowflake
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3, c = std::cos(a), s = std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * c, cy + r * s);
            for (double side : {-1.0, 1.0}) {
                const double bx = cx + 0.55 * r * c, by = cy + 0.55 * r * s;
                // Two twigs leave each arm at 55% of its length, turned 0.75 radians (about 43
                // degrees) to either side. With r = 24 they start 13.2 pixels out and are 8.4
                // long.
                const double b = a + side * 0.75;
                cairo_move_to(cr, bx, by);
                cairo_line_to(cr, bx + 0.35 * r * std::cos(b), by + 0.35 * r * std::sin(b));
            }
        }
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        break;
    case 2:  // heart
        suit_path(cr, 2, cx, cy + r * 0.05, r * 1.7);
        cairo_fill(cr);
        break;
    case 3:  // clover
        for (int i = 0; i < 3; ++i) {
            // Three upright hearts sit around the centre at -90, 30 and 150 degrees, the first one
            // on top because y points down.
            const double a = -M_PI / 2 + i * 2 * M_PI / 3;
            cairo_new_sub_path(cr);
            suit_path(cr, 2, cx + 0.42 * r * std::cos(a), cy - 0.1 * r + 0.42 * r * std::sin(a), r * 0.85);
        }
        cairo_fill(cr);
        // The stalk starts a path of its own after the fill, so its curve is stroked as a line and
        // not filled as an area.
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + 0.1 * r, cy + 0.5 * r, cx + 0.3 * r, cy + 0.8 * r, cx + 0.45 * r, cy + r);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        break;
    case 4:  // umbrella
        cairo_move_to(cr, cx - r, cy);
        cairo_curve_to(cr, cx - r, cy - 1.1 * r, cx + r, cy - 1.1 * r, cx + r, cy);
        // The dome ended at the right, so the scallops run back from right to left, each r / 2
        // wide. Their control points lie above the edge, which cuts the hollows into the canopy.
        for (int i = 3; i >= 0; --i) {
            const double x0 = cx - r + i * r / 2;
            cairo_curve_to(cr, x0 + r / 2 - 0.05 * r, cy - 0.2 * r, x0 + 0.05 * r, cy - 0.2 * r, x0, cy);
        }
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy + 0.8 * r);
        cairo_arc_negative(cr, cx - 0.18 * r, cy + 0.8 * r, 0.18 * r, 0, M_PI);
        cairo_set_line_width(cr, r * 0.14);
        cairo_stroke(cr);
        break;
    case 5:  // tulip
        // The top edge zigzags through three tips, then one curve on each side rounds off the cup
        // down to where the stalk begins.
        cairo_move_to(cr, cx - 0.62 * r, cy - 0.75 * r);
        cairo_line_to(cr, cx - 0.3 * r, cy - 0.42 * r);
        cairo_line_to(cr, cx, cy - 0.85 * r);
        cairo_line_to(cr, cx + 0.3 * r, cy - 0.42 * r);
        cairo_line_to(cr, cx + 0.62 * r, cy - 0.75 * r);
        cairo_curve_to(cr, cx + 0.7 * r, cy - 0.05 * r, cx + 0.4 * r, cy + 0.2 * r, cx, cy + 0.2 * r);
        cairo_curve_to(cr, cx - 0.4 * r, cy + 0.2 * r, cx - 0.7 * r, cy - 0.05 * r, cx - 0.62 * r, cy - 0.75 * r);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy + 0.2 * r);
        cairo_line_to(cr, cx, cy + r);
        cairo_set_line_width(cr, r * 0.14);
        cairo_stroke(cr);
        // Two leaves from the foot of the stalk lean 0.8 radians to the left and right; the left
        // one is slightly longer.
        petal(cr, cx, cy + 0.95 * r, -0.8, r * 0.6, r * 0.22);
        petal(cr, cx, cy + 0.95 * r, 0.8, r * 0.5, r * 0.2);
        cairo_fill(cr);
        break;
    case 6:  // sun
        cairo_arc(cr, cx, cy, r * 0.48, 0, 2 * M_PI);
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // The rays run from 0.68r to r while the disc ends at 0.48r, so a gap remains even
            // with the round line caps.
            cairo_move_to(cr, cx + 0.68 * r * std::cos(a), cy + 0.68 * r * std::sin(a));
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        break;
    case 7:  // star
        star_path(cr, cx, cy + 0.08 * r, r, r * 0.42);
        cairo_fill(cr);
        break;
    case 8:  // waves
        for (int k = 0; k < 3; ++k) {
            const double y = cy - 0.5 * r + k * 0.5 * r;
            cairo_move_to(cr, cx - r, y);
            // Four waves, each r / 2 wide, span the line from cx - r to cx + r. The first curve of
            // a wave is the crest, the second the trough.
            for (int i = 0; i < 4; ++i) {
                const double x0 = cx - r + i * r / 2;
                cairo_curve_to(cr, x0 + r / 8, y - r / 5, x0 + r * 3 / 8, y - r / 5, x0 + r / 4, y);
                cairo_curve_to(cr, x0 + r / 4 + r / 8, y + r / 5, x0 + r * 3 / 8 + r / 8, y + r / 5, x0 + r / 2, y);
            }
        }
        cairo_set_line_width(cr, r * 0.15);
        cairo_stroke(cr);
        break;
    case 9:  // leaf
        petal(cr, cx - 0.2 * r, cy + 0.8 * r, 0.55, r * 1.7, r * 0.75);
        cairo_fill(cr);
        // The line starts below the leaf's base and stops short of its tip, so it serves as both
        // stalk and vein.
        cairo_move_to(cr, cx - 0.35 * r, cy + r);
        cairo_line_to(cr, cx + 0.55 * r, cy - 0.55 * r);
        // Translucent black darkens whatever lies beneath, so the vein shows as grey on the white
        // leaf.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
        break;
    case 10:  // pumpkin
        // Three overlapping ellipses made from a scaled unit circle. They run in the same
        // direction, so one fill merges them into a single body.
        for (double dx : {-0.45, 0.45, 0.0}) {
            cairo_save(cr);
            cairo_translate(cr, cx + dx * r, cy + 0.12 * r);
            cairo_scale(cr, 0.5 * r, 0.75 * r);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        cairo_fill(cr);
        // Two grooves bulge outwards and stand in for the edges between the ribs, which the merged
        // white fill hides.
        for (double dx : {-0.2, 0.2}) {
            cairo_move_to(cr, cx + dx * r, cy - 0.5 * r);
            cairo_curve_to(cr, cx + dx * 1.6 * r, cy, cx + dx * 1.6 * r, cy + 0.4 * r, cx + dx * r, cy + 0.8 * r);
        }
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_set_line_width(cr, r * 0.07);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, cy - 0.6 * r);
        cairo_curve_to(cr, cx, cy - 0.85 * r, cx + 0.1 * r, cy - r, cx + 0.3 * r, cy - r);
        // The grooves left translucent black as the source, so white has to be set again for the
        // stalk.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        break;
    case 11:  // acorn
        cairo_move_to(cr, cx - 0.62 * r, cy - 0.1 * r);
        cairo_curve_to(cr, cx - 0.62 * r, cy + 0.6 * r, cx - 0.2 * r, cy + 0.85 * r, cx, cy + r);
        cairo_curve_to(cr, cx + 0.2 * r, cy + 0.85 * r, cx + 0.62 * r, cy + 0.6 * r, cx + 0.62 * r, cy - 0.1 * r);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The cap reaches slightly below the top of the nut, so no seam shows. Both are white, and
        // the cap stands out only by its width: 0.8r to each side against 0.62r.
        cairo_move_to(cr, cx - 0.8 * r, cy - 0.05 * r);
        cairo_curve_to(cr, cx - 0.8 * r, cy - 0.75 * r, cx + 0.8 * r, cy - 0.75 * r, cx + 0.8 * r, cy - 0.05 * r);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, cx, cy - 0.55 * r);
        cairo_line_to(cr, cx + 0.12 * r, cy - 0.9 * r);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        break;
    // Also takes month 12, which has no case of its own.
    default:  // fir tree
        for (int k = 0; k < 3; ++k) {
            // Each tier starts 0.42r lower and is 0.25r wider to each side than the one above.
            // With a height of 0.7r, neighbours overlap by 0.28r, and the lowest ends at 0.54r,
            // just below the top of the trunk.
            const double top = cy - r + k * 0.42 * r, w = 0.45 * r + k * 0.25 * r;
            cairo_move_to(cr, cx, top);
            cairo_line_to(cr, cx + w, top + 0.7 * r);
            cairo_line_to(cr, cx - w, top + 0.7 * r);
            cairo_close_path(cr);
        }
        cairo_rectangle(cr, cx - 0.13 * r, cy + 0.5 * r, 0.26 * r, 0.45 * r);
        cairo_fill(cr);
        break;
    }
}

}  // namespace

Image draw_trophy(const Fonts& fonts, int month)
{
    // Months are expected to be 1 to 12. Only this index wraps: 13 would take the first month's
    // colour and cup, but show 13 on the plate and the fir tree as emblem.
    const Month& m = kMonths[(month - 1) % 12];
    Image image(kTrophySize, kTrophySize);
    Pen cr(image);
    cup_body(cr, m.cup);
    stand(cr, fonts, month);
    // The enamel badge on the cup, with the emblem.
    const double cy = m.cup == 2 ? 72 : 80;
    // The badge has a radius of 40, with a pale ring at 35 inside it; the emblem is given r = 24
    // to stay clear of that ring.
    cairo_arc(cr, 128, cy, 40, 0, 2 * M_PI);
    set_vertical_gradient(cr, cy - 40, shade(m.enamel, 0.15), cy + 40, shade(m.enamel, -0.2));
    cairo_fill_preserve(cr);
    set_rgb(cr, hex(0x7a4f10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 128, cy, 35, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    emblem(cr, month, 128, cy, 24);
    return image;
}

void add_trophies(const Fonts& fonts, std::vector<Picture>& out)
{
    // Appends to `out` and keeps what is already there. The paths run from Trophy/trophy_1 to
    // Trophy/trophy_12, and the empty last field means no nine-slice border.
    for (int m = 1; m <= 12; ++m) out.push_back({"Trophy/trophy_" + std::to_string(m), draw_trophy(fonts, m), {}});
}

}  // namespace pictures
