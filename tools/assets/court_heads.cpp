/*
 * Draws the parts of a court figure above the shoulders: hair, head, face, beard and headgear. The
 * coordinates are fixed design units with the figure's axis at x = 50 and y growing downwards;
 * Portrait::draw sets the transform that fits them to the frame. The methods choose shapes by
 * rank_ and colours by pal_, look_ and suitColour_. They paint over one another, so they depend on
 * the order in which draw calls them. paint() and line() use up the current path, so a shape has
 * to be finished before the next one begins.
 */
#include "court_portrait.h"

#include "suits.h"

#include <cmath>

namespace pictures {

// Runs before robe(), which covers the lower end of the Queen's long hair at y 86. The Jack gets
// nothing here; his hair comes from front_hair() alone.
void Portrait::back_hair()
{
    if (rank_ == Queen) {
        cairo_move_to(cr_, 50, 35);
        cairo_curve_to(cr_, 33, 35, 31, 50, 32, 62);
        cairo_curve_to(cr_, 33, 72, 29, 80, 25, 86);
        cairo_line_to(cr_, 75, 86);
        cairo_curve_to(cr_, 71, 80, 67, 72, 68, 62);
        cairo_curve_to(cr_, 69, 50, 67, 35, 50, 35);
        cairo_close_path(cr_);
        paint(hair(), 35, 86);
    } else if (rank_ == King) {
        cairo_move_to(cr_, 35, 60);
        cairo_curve_to(cr_, 32, 44, 38, 35, 50, 35);
        cairo_curve_to(cr_, 62, 35, 68, 44, 65, 60);
        cairo_curve_to(cr_, 66, 68, 63, 72, 60, 74);
        cairo_line_to(cr_, 40, 74);
        cairo_curve_to(cr_, 37, 72, 34, 68, 35, 60);
        cairo_close_path(cr_);
        paint(hair(), 35, 74);
    }
}

void Portrait::head()
{
    // Neck first, then ears, then the face oval. The oval reaches down to y 66.6 and out to x 37.4
    // and 62.6, so it hides the top of the neck and the inner part of both ears.
    cairo_rectangle(cr_, 45, 60, 10, 13);
    paint(shade(pal_.skin, -0.08), 0, 0, 0.8);
    ellipse(37.6, 53.5, 2.3, 3.6);
    ellipse(62.4, 53.5, 2.3, 3.6);
    paint(pal_.skin, 0, 0, 0.8);
    ellipse(50, 52, 12.6, 14.6);
    paint(pal_.skin);
}

// Features are mirrored about x = 50 by side, -1 or 1: the eyes land at 45.4 and 54.6. The King
// gets no mouth, because beard() follows and its moustache covers that place.
void Portrait::face()
{
    const Rgb dark = hex(0x2a1e18);
    const bool modern = look_ == CourtLook::Modern;
    // Eyes.
    for (double side : {-1.0, 1.0}) ellipse(50 + side * 4.6, 52, modern ? 1.35 : 1.3, modern ? 1.35 : 1.8);
    set_rgb(cr_, dark);
    cairo_fill(cr_);
    if (!modern) {
        // Brows and nose.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr_, 50 + side * 2.6, 48.4);
            cairo_curve_to(cr_, 50 + side * 4, 47.2, 50 + side * 6, 47.2, 50 + side * 7.2, 48.6);
        }
        line(shade(hair(), -0.25), 0.9);
        cairo_move_to(cr_, 50.3, 52.5);
        cairo_curve_to(cr_, 49.4, 55, 48.6, 57, 49.2, 57.8);
        cairo_line_to(cr_, 51.2, 57.8);
        line(shade(pal_.skin, -0.35), 0.7);
    }
    // Cheeks.
    for (double side : {-1.0, 1.0}) ellipse(50 + side * 7.2, 57.6, 2.6, 1.9);
    // Painted partly transparent so that the skin tone shows through the blush.
    set_rgb(cr_, hex(0xe8837a), modern ? 0.45 : 0.35);
    cairo_fill(cr_);
    // Mouth.
    if (rank_ == Queen) {
        cairo_move_to(cr_, 47.3, 61.2);
        cairo_curve_to(cr_, 48.8, 60.2, 51.2, 60.2, 52.7, 61.2);
        cairo_curve_to(cr_, 51.4, 63.2, 48.6, 63.2, 47.3, 61.2);
        cairo_close_path(cr_);
        set_rgb(cr_, hex(0xc8323f));
        cairo_fill(cr_);
    } else if (rank_ == Jack) {
        cairo_move_to(cr_, 47, 61);
        cairo_curve_to(cr_, 48.6, 62.8, 51.4, 62.8, 53, 61);
        line(hex(0x9a3b33), 0.9);
    }
}

void Portrait::beard()
{
    // The outline runs down the outer edge to y 78 and returns along an inner edge that dips to
    // 64.5, which leaves the face open. It starts and ends at the sides of the face oval, so the
    // two shapes have to be moved together.
    cairo_move_to(cr_, 37.6, 55);
    cairo_curve_to(cr_, 37.4, 68, 43, 77, 50, 78);
    cairo_curve_to(cr_, 57, 77, 62.6, 68, 62.4, 55);
    cairo_curve_to(cr_, 60, 61, 56.5, 64.5, 50, 64.5);
    cairo_curve_to(cr_, 43.5, 64.5, 40, 61, 37.6, 55);
    cairo_close_path(cr_);
    paint(hair(), 55, 78);
    // Moustache over the mouth line.
    cairo_move_to(cr_, 50, 59.4);
    cairo_curve_to(cr_, 47, 58.4, 43.5, 59.5, 42.5, 62.2);
    cairo_curve_to(cr_, 45.5, 61, 48, 61.4, 50, 61.2);
    cairo_curve_to(cr_, 52, 61.4, 54.5, 61, 57.5, 62.2);
    cairo_curve_to(cr_, 56.5, 59.5, 53, 58.4, 50, 59.4);
    cairo_close_path(cr_);
    paint(shade(hair(), -0.06), 0, 0, 0.6);
}

// Comes after face() so that the fringe lies on the forehead, and before headgear(), which covers
// the crown of the head. Queen and King share one shape.
void Portrait::front_hair()
{
    if (rank_ == Jack) {
        cairo_move_to(cr_, 37.4, 54);
        cairo_curve_to(cr_, 36, 40, 44, 36.5, 51, 37);
        cairo_curve_to(cr_, 59, 37, 64.5, 42, 62.6, 54);
        cairo_curve_to(cr_, 61, 47, 57, 44.5, 51.5, 45);
        cairo_curve_to(cr_, 47, 43.5, 41, 46, 37.4, 54);
        cairo_close_path(cr_);
    } else {
        cairo_move_to(cr_, 37.5, 50);
        cairo_curve_to(cr_, 38, 39, 45, 37.5, 50, 38.5);
        cairo_curve_to(cr_, 55, 37.5, 62, 39, 62.5, 50);
        cairo_curve_to(cr_, 59, 44.5, 55, 43, 50, 43.5);
        cairo_curve_to(cr_, 45, 43, 41, 44.5, 37.5, 50);
        cairo_close_path(cr_);
    }
    paint(hair(), 37, 54);
}

void Portrait::jewel(double x, double y, double r, Rgb c)
{
    // Equal top and bottom values make paint() use a flat colour, and 0.5 halves the outline so
    // that it does not swamp a small stone.
    ellipse(x, y, r, r);
    paint(c, 0, 0, 0.5);
}

void Portrait::headgear()
{
    const Rgb gold = look_ == CourtLook::Modern ? hex(0xf0bf45) : kGold;
    if (rank_ == King) {
        // Velvet cap inside the crown, then the crown.
        cairo_move_to(cr_, 37, 35);
        cairo_curve_to(cr_, 38, 21, 62, 21, 63, 35);
        cairo_close_path(cr_);
        paint(pal_.robe, 22, 35);
        // The cap's dome rises to y 24.5 and the crown's notches fall to 30, so with the crown
        // painted second the velvet shows between its points.
        cairo_move_to(cr_, 35.5, 40);
        cairo_line_to(cr_, 34, 22);
        cairo_line_to(cr_, 42.5, 30);
        cairo_line_to(cr_, 50, 17);
        cairo_line_to(cr_, 57.5, 30);
        cairo_line_to(cr_, 66, 22);
        cairo_line_to(cr_, 64.5, 40);
        cairo_close_path(cr_);
        paint(gold, 17, 40);
        // The band spans y 36 to 40.6. Its middle is 38.3, the height of the three stones set in
        // it below.
        cairo_rectangle(cr_, 35.5, 36, 29, 4.6);
        paint(shade(gold, -0.1), 36, 40.6, 0.8);
        // These three sit on the crown's points at (34, 22), (50, 17) and (66, 22); move a point
        // and its pearl has to follow.
        jewel(34, 22, 1.9, kWhite);
        jewel(50, 17, 2.1, kWhite);
        jewel(66, 22, 1.9, kWhite);
        jewel(43, 38.3, 1.4, hex(0x2e6fd0));
        // The middle stone is green for suits 0 and 3 and red for suits 1 and 2.
        jewel(50, 38.3, 1.6, suit_ == 3 || suit_ == 0 ? hex(0x2fa35a) : hex(0xd0283a));
        jewel(57, 38.3, 1.4, hex(0x2e6fd0));
    } else if (rank_ == Queen) {
        cairo_move_to(cr_, 39.5, 40);
        cairo_line_to(cr_, 39, 31);
        cairo_curve_to(cr_, 42, 33, 44, 33, 45, 29);
        cairo_curve_to(cr_, 46.5, 27, 48, 25, 50, 23);
        cairo_curve_to(cr_, 52, 25, 53.5, 27, 55, 29);
        cairo_curve_to(cr_, 56, 33, 58, 33, 61, 31);
        cairo_line_to(cr_, 60.5, 40);
        cairo_curve_to(cr_, 54, 38.5, 46, 38.5, 39.5, 40);
        cairo_close_path(cr_);
        paint(gold, 23, 40);
        jewel(39, 30.6, 1.5, kWhite);
        jewel(61, 30.6, 1.5, kWhite);
        // The suit itself crowns the tiara.
        suit_path(cr_, suit_, 50, 21, 6.5);
        paint(suitColour_, 0, 0, 0.5);
        jewel(50, 35.6, 1.5, is_red(suit_) ? hex(0xd0283a) : hex(0x2e6fd0));
    } else {
        // A soft cap with a feather.
        cairo_move_to(cr_, 60, 36);
        cairo_curve_to(cr_, 66, 24, 74, 17, 86, 12);
        cairo_curve_to(cr_, 82, 22, 73, 31, 63, 39);
        cairo_close_path(cr_);
        paint(look_ == CourtLook::Modern ? shade(pal_.trim, 0.35) : kWhite, 12, 39);
        cairo_move_to(cr_, 61.5, 37.5);
        cairo_curve_to(cr_, 68, 28, 75, 21, 85, 13);
        line(shade(pal_.trim, -0.3), 0.6);
        // The cap is painted over the feather and hides its root near (60, 36), so the feather
        // seems to be tucked in behind.
        cairo_move_to(cr_, 34.5, 43);
        cairo_curve_to(cr_, 29, 35, 39, 26.5, 53, 27);
        cairo_curve_to(cr_, 66, 27.5, 71, 35, 66, 42);
        cairo_curve_to(cr_, 56, 38.5, 44, 38.5, 34.5, 43);
        cairo_close_path(cr_);
        paint(pal_.robe, 27, 43);
        cairo_move_to(cr_, 35.5, 42);
        cairo_curve_to(cr_, 45, 37.8, 56, 37.8, 65.5, 41);
        line(gold, 1.8);
        // The band's curve passes through about y 38.7 at its middle, so this stone sits on it.
        jewel(50, 38.8, 1.4, suitColour_);
    }
}

}  // namespace pictures
