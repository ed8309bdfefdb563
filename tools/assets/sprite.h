#pragma once
// What the generators hand back: named atlas sprites and loose pictures.

#include "raster.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pictures {

// Nine-slice border in pixels: left, bottom, right, top.
using Border = std::array<int, 4>;

struct Sprite {
    std::string name;
    Image image;
};

// A loose picture, saved as <path>.png with an optional nine-slice sidecar <path>.json.
struct Picture {
    std::string path;
    Image image;
    std::optional<Border> border;
};

}  // namespace pictures
