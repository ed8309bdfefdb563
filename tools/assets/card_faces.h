#pragma once
// Blank faces, value symbols and suit symbols of the three face styles.

#include "sprite.h"
#include "style.h"
#include "text.h"

namespace pictures {

Image draw_face(const FaceStyle& style);
Image draw_value(const FaceStyle& style, const Fonts& fonts, int value, bool red);
Image draw_small_suit(const FaceStyle& style, int suit);
Image draw_big_suit(const FaceStyle& style, int suit);

// Fills the card's rounded outline in the current source; shared with the backs.
void card_outline(cairo_t* cr, double inset = 0);

// Every face, value and suit sprite of one style, under the atlas names.
void add_face_sprites(const FaceStyle& style, const Fonts& fonts, std::vector<Sprite>& out);

}  // namespace pictures
