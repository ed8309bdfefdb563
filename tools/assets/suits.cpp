/*
 * Builds the four suit outlines as cairo paths and scales them to a requested place and height.
 * The shape functions only append to the current path, in a box two units wide and high, and
 * suit_path() maps that box to the caller's coordinates. Filling or stroking is left to the
 * caller.
 */
#include "suits.h"

#include <cmath>

namespace pictures {

namespace {

// Shapes are drawn in a box from -1 to 1 both ways, y pointing down.

void heart(cairo_t* cr)
{
    // Starts in the notch, goes down the right side to the tip and returns up the mirrored left
    // side.
    cairo_move_to(cr, 0, -0.58);
    cairo_curve_to(cr, 0.16, -0.98, 0.92, -1.06, 0.98, -0.42);
    cairo_curve_to(cr, 1.03, 0.05, 0.55, 0.42, 0, 1.0);
    cairo_curve_to(cr, -0.55, 0.42, -1.03, 0.05, -0.98, -0.42);
    cairo_curve_to(cr, -0.92, -1.06, -0.16, -0.98, 0, -0.58);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr)
{
    cairo_move_to(cr, 0, -1);
    cairo_curve_to(cr, 0.22, -0.62, 0.48, -0.3, 0.76, 0);
    cairo_curve_to(cr, 0.48, 0.3, 0.22, 0.62, 0, 1);
    cairo_curve_to(cr, -0.22, 0.62, -0.48, 0.3, -0.76, 0);
    cairo_curve_to(cr, -0.48, -0.3, -0.22, -0.62, 0, -1);
    cairo_close_path(cr);
}

// The flared foot shared by spades and clubs, from the body down to the base.
void stem(cairo_t* cr, double top)
{
    cairo_move_to(cr, 0.07, top);
    cairo_curve_to(cr, 0.1, 0.62, 0.22, 0.88, 0.42, 1.0);
    cairo_line_to(cr, -0.42, 1.0);
    cairo_curve_to(cr, -0.22, 0.88, -0.1, 0.62, -0.07, top);
    cairo_close_path(cr);
}

void spade(cairo_t* cr)
{
    cairo_move_to(cr, 0, -1);
    cairo_curve_to(cr, 0.28, -0.6, 0.98, -0.32, 0.98, 0.2);
    cairo_curve_to(cr, 0.98, 0.62, 0.42, 0.72, 0.1, 0.4);
    cairo_line_to(cr, -0.1, 0.4);
    cairo_curve_to(cr, -0.42, 0.72, -0.98, 0.62, -0.98, 0.2);
    cairo_curve_to(cr, -0.98, -0.32, -0.28, -0.6, 0, -1);
    cairo_close_path(cr);
    // The stem starts at 0.3, above the body's lower edge at 0.4, so the two overlap. Both run
    // clockwise, so cairo's default winding rule fills them as one shape.
    stem(cr, 0.3);
}

void club(cairo_t* cr)
{
    const double r = 0.43;
    // Without a new sub-path, cairo would draw a line from the previous point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.55, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.53, 0.1, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.53, 0.1, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // A smaller circle closes the gap between the three lobes.
    cairo_arc(cr, 0, -0.05, 0.28, 0, 2 * M_PI);
    stem(cr, 0.1);
}

// Width divided by height, indexed by suit number; the diamond's 0.76 matches its side points at x
// = ±0.76. Change an entry together with its shape.
constexpr double kAspect[4] = {1.0, 0.76, 1.0, 0.98};

}  // namespace

double suit_width(int suit, double size)
{
    return size * kAspect[suit & 3];
}

void suit_path(cairo_t* cr, int suit, double cx, double cy, double size)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 2, size / 2);
    switch (suit & 3) {
    case Clubs: club(cr); break;
    case Diamonds: diamond(cr); break;
    case Hearts: heart(cr); break;
    default: spade(cr); break;
    }
    // Points are transformed as they are added, so the path survives the restore, and a later
    // stroke keeps its line width unscaled.
    cairo_restore(cr);
}

}  // namespace pictures
