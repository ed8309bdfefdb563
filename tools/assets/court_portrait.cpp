/*
 * Draws a Jack, Queen or King with its background and frame into a cairo context. The constructor
 * fixes the look, palette, outline weight and side of the held item; draw() then paints the
 * background in frame units, the figure in scaled design units under a clip, and the frame on top.
 * The body parts are painted back to front and rely on that order. paint() and line() finish the
 * current path, while ellipse() and frame_path() only add to it, so several shapes can share one
 * fill.
 */
#include "court_portrait.h"

#include "suits.h"

#include <algorithm>
#include <cmath>

namespace pictures {

// boxH_ is the frame's height in units where its width is kPortraitW. A courtW of 102 and courtH
// of 152, less 2 each, gives 1.5 times kPortraitW. courtW therefore must not be 2.
Portrait::Portrait(cairo_t* cr, const FaceStyle& style, int suit, int rank)
    : cr_(cr), look_(style.look), boxH_((style.courtH - 2) * kPortraitW / (style.courtW - 2)), suit_(suit),
      rank_(rank), pal_(court_palette(suit)), suitColour_(suit_colour(style, is_red(suit)))
{
    // An outline of 0 makes paint() skip its stroke, so the Modern look is built from plain fills.
    switch (look_) {
    case CourtLook::Bold: outline_ = 1.5; break;
    case CourtLook::Classic: outline_ = 0.75; break;
    case CourtLook::Modern: outline_ = 0; break;
    }
    // The item is held on the side away from the suit's neighbour, so the
    // four courts of a rank do not look alike.
    itemRight_ = (suit == 0 || suit == 2) == (rank != Queen);
}

void Portrait::draw()
{
    background();
    cairo_save(cr_);
    frame_path(2.5);
    cairo_clip(cr_);
    // The figure stands on the frame's bottom edge, a little larger than
    // designed when the frame is tall enough for its crown or feather.
    const double scale = std::min(1.05, (boxH_ - 3) / 98);
    // Read from the last call to the first: design point (50, 110) moves to the origin, is scaled,
    // then lands on the middle of the bottom edge. When the frame limits the scale, the feather's
    // tip at y 12 ends up at y 3, since 110 - 12 is the 98 in the divisor. A boxH_ of 95 gives a
    // scale of about 0.94; one of 130 is capped at 1.05.
    cairo_translate(cr_, 50, boxH_);
    cairo_scale(cr_, scale, scale);
    cairo_translate(cr_, -50, -110);
    // Painted back to front: long hair under the robe, beard and fringe over the face, headgear
    // over the hair. The held item and its hand cover the robe, and the emblem goes on last.
    back_hair();
    robe();
    collar();
    head();
    face();
    if (rank_ == King) beard();
    front_hair();
    headgear();
    held_item();
    emblem();
    // Drops the clip and the scaling together, so frame() works in frame units and can cover the
    // edge where the figure was cut.
    cairo_restore(cr_);
    frame();
}

void Portrait::paint(Rgb c, double top, double bottom, double outlineScale)
{
    // The gradient needs a shaded look and bottom > top. Callers pass 0, 0 to ask for a flat
    // colour.
    if (shaded() && bottom > top)
        set_vertical_gradient(cr_, top, shade(c, 0.14), bottom, shade(c, -0.16));
    else
        set_rgb(cr_, c);
    // The fill keeps the path so that the same edge can be stroked. outlineScale thins the line on
    // small parts: Bold at 0.8 gives 1.5 * 0.8 = 1.2.
    if (outline_ > 0 && outlineScale > 0) {
        cairo_fill_preserve(cr_);
        set_rgb(cr_, ink());
        cairo_set_line_width(cr_, outline_ * outlineScale);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr_);
    } else {
        cairo_fill(cr_);
    }
}

void Portrait::line(Rgb c, double width)
{
    set_rgb(cr_, c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Portrait::ellipse(double cx, double cy, double rx, double ry)
{
    // A unit circle stretched by the radii, neither of which may be 0, as cairo cannot use a scale
    // of zero. The transform is restored before anyone strokes, which keeps the outline equally
    // thick all round. The new sub-path stops cairo from joining the ellipse to whatever was drawn
    // before it.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
}

void Portrait::frame_path(double inset)
{
    // The corner radius falls more slowly than the inset grows: 9 at the edge, 7.5 at an inset of
    // 2.5.
    rounded_rect(cr_, inset, inset, kPortraitW - 2 * inset, boxH_ - 2 * inset, 9 - inset * 0.6);
}

void Portrait::background()
{
    frame_path(1);
    set_rgb(cr_, look_ == CourtLook::Classic ? hex(0xfbf3df) : pal_.background);
    cairo_fill(cr_);
    cairo_save(cr_);
    // The fill used up the first path, so it is laid again for the clip that keeps the pattern
    // inside the frame.
    frame_path(1);
    cairo_clip(cr_);
    if (look_ == CourtLook::Classic) {
        // Fine diagonal hatching and a pale halo behind the head.
        for (double d = -boxH_; d < kPortraitW; d += 3.2) {
            // Lines climb at 45 degrees from the bottom edge to the top. The first starts boxH_ to
            // the left and ends at the top-left corner, so the hatching fills that corner too.
            cairo_move_to(cr_, d, boxH_);
            cairo_line_to(cr_, d + boxH_, 0);
        }
        set_rgb(cr_, pal_.trim, 0.22);
        cairo_set_line_width(cr_, 0.5);
        cairo_stroke(cr_);
        cairo_pattern_t* halo = cairo_pattern_create_radial(50, 48, 4, 50, 48, 40);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(halo, 1, 1, 1, 1, 0);
        cairo_set_source(cr_, halo);
        cairo_paint(cr_);
        cairo_pattern_destroy(halo);
    } else if (look_ == CourtLook::Bold) {
        // A sunburst of soft rays behind the figure.
        for (int i = 0; i < 24; i += 2) {
            // The circle has 24 slices of 15 degrees and i steps by 2, giving 12 rays with gaps of
            // the same width: i = 2 covers 30 to 45 degrees. The rays are 120 long and the clip
            // trims them.
            const double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
            cairo_move_to(cr_, 50, 52);
            cairo_line_to(cr_, 50 + 120 * std::cos(a0), 52 + 120 * std::sin(a0));
            cairo_line_to(cr_, 50 + 120 * std::cos(a1), 52 + 120 * std::sin(a1));
            cairo_close_path(cr_);
        }
        set_rgb(cr_, pal_.backdrop, 0.8);
        cairo_fill(cr_);
    } else {
        ellipse(50, 50, 36, 36);
        set_rgb(cr_, pal_.backdrop);
        cairo_fill(cr_);
    }
    cairo_restore(cr_);
}

void Portrait::frame()
{
    switch (look_) {
    case CourtLook::Classic:
        // A stroke 2.2 wide centred at 1.4 covers 0.3 to 2.5, ending where the figure's clip in
        // draw() begins. Bold does the same with 2.4 at 1.3. Changing an inset or a width here can
        // open a gap beside the figure.
        frame_path(1.4);
        set_vertical_gradient(cr_, 0, shade(kGold, 0.25), boxH_, shade(kGold, -0.25));
        cairo_set_line_width(cr_, 2.2);
        cairo_stroke(cr_);
        frame_path(3.6);
        set_rgb(cr_, ink(), 0.8);
        cairo_set_line_width(cr_, 0.5);
        cairo_stroke(cr_);
        break;
    case CourtLook::Bold:
        frame_path(1.3);
        set_rgb(cr_, suitColour_);
        cairo_set_line_width(cr_, 2.4);
        cairo_stroke(cr_);
        break;
    case CourtLook::Modern:
        break;
    }
}

void Portrait::robe()
{
    // Closes at y 111, just past the 110 that draw() sets on the frame's bottom edge, so the lower
    // outline is clipped away.
    cairo_move_to(cr_, 0, 111);
    cairo_line_to(cr_, 1, 97);
    cairo_curve_to(cr_, 2, 85, 14, 78, 32, 76);
    cairo_curve_to(cr_, 38, 75, 42, 73, 44, 71);
    cairo_line_to(cr_, 56, 71);
    cairo_curve_to(cr_, 58, 73, 62, 75, 68, 76);
    cairo_curve_to(cr_, 86, 78, 98, 85, 99, 97);
    cairo_line_to(cr_, 100, 111);
    cairo_close_path(cr_);
    paint(pal_.robe, 72, 110);

    // The front panel with its trim.
    cairo_move_to(cr_, 44.5, 72);
    cairo_line_to(cr_, 55.5, 72);
    cairo_line_to(cr_, 60, 111);
    cairo_line_to(cr_, 40, 111);
    cairo_close_path(cr_);
    paint(pal_.robeLining, 72, 110, 0.7);
    for (double side : {-1.0, 1.0}) {
        // These ends repeat the panel's corners, 44.5 and 55.5 at the top, 40 and 60 at the
        // bottom, so the trim runs along its edges.
        cairo_move_to(cr_, 50 + side * 5.5, 72);
        cairo_line_to(cr_, 50 + side * 10, 111);
    }
    line(pal_.trim, look_ == CourtLook::Modern ? 1.6 : 1.3);
    // Shoulder seams.
    if (look_ != CourtLook::Modern) {
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr_, 50 + side * 22, 77.5);
            cairo_curve_to(cr_, 50 + side * 30, 84, 50 + side * 33, 96, 50 + side * 32, 111);
        }
        line(shade(pal_.robe, -0.3), 0.6);
    }
}

void Portrait::collar()
{
    if (rank_ == King) {
        // Ermine mantle: white fur with black tails.
        cairo_move_to(cr_, 18, 79);
        cairo_curve_to(cr_, 32, 92, 68, 92, 82, 79);
        cairo_curve_to(cr_, 74, 74, 66, 72, 58, 71);
        cairo_curve_to(cr_, 54, 77, 46, 77, 42, 71);
        cairo_curve_to(cr_, 34, 72, 26, 74, 18, 79);
        cairo_close_path(cr_);
        paint(kWhite, 71, 90);
        for (double x : {27.0, 37.0, 50.0, 63.0, 73.0}) {
            // Sets the tails on an arc that follows the mantle, which spans x 18 to 82: y is about
            // 81.9 at x 27 and 84.5 at x 50, still above the lower edge.
            const double y = 80 + 4.5 * std::sin((x - 18) / 64 * M_PI);
            cairo_move_to(cr_, x, y - 1.6);
            cairo_line_to(cr_, x + 1, y + 1.2);
            cairo_line_to(cr_, x - 1, y + 1.2);
            cairo_close_path(cr_);
        }
        set_rgb(cr_, hex(0x1a1a1a));
        cairo_fill(cr_);
    } else if (rank_ == Queen) {
        // A pearl necklace.
        for (int i = 0; i <= 8; ++i) {
            // Nine pearls on a hanging arc from (41, 73) through (50, 79) to (59, 73), gathered in
            // one path and painted together.
            const double t = i / 8.0;
            const double x = 41 + 18 * t, y = 73 + 6 * std::sin(t * M_PI);
            ellipse(x, y, 1.25, 1.25);
        }
        paint(look_ == CourtLook::Modern ? kWhite : hex(0xf7f1e3), 0, 0, 0.5);
    } else {
        // A pleated white collar.
        cairo_move_to(cr_, 38, 72);
        // Odd steps go down to 79 and even ones up to 76.5, making the pleats. The last, i = 8,
        // ends at x 62, right below the corner that follows.
        for (int i = 0; i <= 8; ++i) {
            const double x = 38 + 24.0 * i / 8;
            cairo_line_to(cr_, x, i % 2 ? 79 : 76.5);
        }
        cairo_line_to(cr_, 62, 72);
        cairo_curve_to(cr_, 56, 74, 44, 74, 38, 72);
        cairo_close_path(cr_);
        paint(kWhite, 0, 0, 0.8);
    }
}

// Takes the centre of the hand. The cuff is painted first so that the hand overlaps it, and
// held_item() calls this last so that the fingers cover the shaft or stem.
void Portrait::hand(double x, double y)
{
    rounded_rect(cr_, x - 4.6, y + 2, 9.2, 4.2, 1.6);
    paint(pal_.trim, 0, 0, 0.7);
    ellipse(x, y, 4.2, 3.8);
    paint(pal_.skin);
}

void Portrait::held_item()
{
    // Both places are 31 from the axis. Jack and King hold the item at 81 in suits 0 and 2 and at
    // 19 in the others; the Queen does the reverse.
    const double x = itemRight_ ? 81 : 19;
    const Rgb gold = look_ == CourtLook::Modern ? hex(0xf0bf45) : kGold;
    if (rank_ == King) {
        // Sceptre topped with the suit.
        cairo_rectangle(cr_, x - 1.3, 32, 2.6, 80);
        paint(gold, 0, 0, 0.7);
        jewel(x, 33, 2.4, gold);
        suit_path(cr_, suit_, x, 24.5, 13);
        paint(suitColour_, 18, 31);
        hand(x, 86);
    } else if (rank_ == Queen) {
        // A long-stemmed flower.
        cairo_move_to(cr_, x, 112);
        cairo_curve_to(cr_, x + 1.5, 90, x - 1.5, 70, x, 52);
        line(hex(0x3d7f3a), 1.8);
        for (double side : {-1.0, 1.0}) {
            // The left leaf joins the stem at 66 and the right one at 74, so they are staggered.
            const double ly = side < 0 ? 66 : 74;
            cairo_move_to(cr_, x, ly);
            cairo_curve_to(cr_, x + side * 4, ly - 5, x + side * 8, ly - 4, x + side * 9, ly - 7);
            cairo_curve_to(cr_, x + side * 7, ly, x + side * 3, ly + 1, x, ly);
            cairo_close_path(cr_);
        }
        paint(hex(0x4c9a45), 0, 0, 0.6);
        for (int i = 0; i < 5; ++i) {
            // Five petals 72 degrees apart, starting at the top with (x, 43.8). At radius 3.6
            // neighbours overlap, and the jewel covers the middle.
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            ellipse(x + 4.2 * std::cos(a), 48 + 4.2 * std::sin(a), 3.6, 3.6);
        }
        paint(pal_.bloom, 43, 53, 0.7);
        jewel(x, 48, 2.2, hex(0xf6d04d));
        hand(x, 88);
    } else {
        // A halberd: shaft, axe blade and the suit as its point.
        cairo_rectangle(cr_, x - 1.2, 26, 2.4, 86);
        paint(hex(0x8a5a32), 0, 0, 0.7);
        // Turns the blade towards the figure: a shaft at 81 has its tip at 70, one at 19 has it at
        // 30.
        const double s = itemRight_ ? -1 : 1;
        cairo_move_to(cr_, x, 30);
        cairo_curve_to(cr_, x + s * 6, 28, x + s * 10, 31, x + s * 11, 36);
        cairo_curve_to(cr_, x + s * 7, 37, x + s * 4, 39, x, 42);
        cairo_close_path(cr_);
        paint(hex(0xc9ced8), 28, 42);
        suit_path(cr_, suit_, x, 20, 11);
        paint(suitColour_, 14, 26);
        hand(x, 84);
    }
}

void Portrait::emblem()
{
    const double y = 93.5;
    ellipse(50, y, 7.2, 7.2);
    paint(look_ == CourtLook::Modern ? kWhite : hex(0xfffaf0), 0, 0, 0.7);
    // paint() used up the disc's path, so it is laid again for the ring.
    ellipse(50, y, 7.2, 7.2);
    line(pal_.trim, 1.4);
    suit_path(cr_, suit_, 50, y, 8.6);
    set_rgb(cr_, suitColour_);
    cairo_fill(cr_);
}

}  // namespace pictures
