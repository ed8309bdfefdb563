#pragma once
// The four suit symbols as our own vector shapes.

#include <cairo.h>

namespace pictures {

// Suit numbers as the game counts them: clubs 0, diamonds 1, hearts 2, spades 3.
enum Suit { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };

constexpr bool is_red(int suit) { return suit == Diamonds || suit == Hearts; }

// Adds the suit's outline to the current path, centred on (cx, cy) and `size`
// pixels tall (its width follows the shape's own proportions).
void suit_path(cairo_t* cr, int suit, double cx, double cy, double size);

// Width of the suit shape for a given height.
double suit_width(int suit, double size);

}  // namespace pictures
