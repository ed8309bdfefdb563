/*
 * Decodes a picture file into one tightly packed RGBA byte array and answers questions about it by
 * scanning rectangles. Load is what fills the array; a default-built Pixels is 0 x 0. ink and
 * mean_opaque read through at(), which tolerates coordinates outside the picture, while varies
 * compares the stored bytes directly.
 */
#include "png_pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace picture_checks {

std::optional<Pixels> Pixels::Load(const std::string& path, std::string& error)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is the order at()
    // reads. The conversion makes a new surface, so the loaded one is freed right away, whether or
    // not it worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Pixels p;
    p.width_ = rgba->w;
    p.height_ = rgba->h;
    p.rgba_.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4; one block copy
    // would then bring padding into the pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&p.rgba_[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return p;
}

Rgba Pixels::at(int x, int y) const
{
    // Outside the picture everything counts as clear black, so callers may scan past the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

Box Pixels::ink(const Box& area, double alphaThreshold) const
{
    // Starts inside out, so the first hit sets all four sides: a lone pixel at (5, 7) gives 5, 7,
    // 6, 8. Without a hit the box stays inverted, counts as empty and is returned as zeros.
    Box box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (at(x, y).a > alphaThreshold) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    if (box.empty()) return {};
    return box;
}

Rgba Pixels::mean_opaque(const Box& area) const
{
    Rgba sum;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const Rgba c = at(x, y);
            // Soft edge pixels would mix in colours that are hardly visible. If nothing passes,
            // the sum stays at zero and no division takes place.
            if (c.a < 0.9) continue;
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            sum.a += 1;
        }
    if (sum.a > 0) {
        sum.r /= sum.a;
        sum.g /= sum.a;
        sum.b /= sum.a;
    }
    return sum;  // a holds the number of pixels counted
}

bool Pixels::varies(const Box& area) const
{
    // The area must lie inside the picture, as these offsets are not checked. Alpha is part of the
    // comparison, so a change in transparency alone counts as variation.
    const size_t first = (static_cast<size_t>(area.top) * width_ + area.left) * 4;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (std::memcmp(&rgba_[(static_cast<size_t>(y) * width_ + x) * 4], &rgba_[first], 4) != 0) return true;
    return false;
}

}  // namespace picture_checks
