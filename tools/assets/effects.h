#pragma once
// Effect pictures: the drag shadow, the hint light, the star particle, and the
// nine-slice button and panel backgrounds of the interface.

#include "sprite.h"

#include <vector>

namespace pictures {

Picture draw_card_shadow();
Picture draw_hint_light();
Picture draw_star_particle();
Picture draw_button();
Picture draw_panel();
Picture draw_white();

void add_effects(std::vector<Picture>& out);

// A five-pointed star path centred on (cx, cy), pointing up.
void star_path(cairo_t* cr, double cx, double cy, double outer, double inner);

}  // namespace pictures
