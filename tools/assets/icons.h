#pragma once
// Interface icons under "UI/icon_<name>": white glyphs with a soft shadow, and
// "<name>_grey" variants for switches that are turned off or disabled.

#include "sprite.h"

#include <string>
#include <vector>

namespace pictures {

constexpr int kIconSize = 128;

const std::vector<std::string>& icon_names();
Image draw_icon(const std::string& name, bool grey);
void add_icons(std::vector<Picture>& out);

}  // namespace pictures
