#include "walls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

namespace {

struct Cloth {
    Rgb centre, edge;
    double grain;     // per-pixel noise, in 8-bit levels
    double mottle;    // large soft blotches, in 8-bit levels
    double weave;     // a fine woven cross-hatch, in 8-bit levels
};

const Cloth kCloths[kWallCount] = {
    {hex(0x2f8a4c), hex(0x134425), 4.0, 5.0, 0.0},  // classic green felt
    {hex(0x2c64b0), hex(0x11295a), 4.0, 5.0, 0.0},  // royal blue
    {hex(0x23838a), hex(0x0b3d44), 3.0, 4.0, 1.6},  // teal linen
    {hex(0x8e2a3a), hex(0x3e0c17), 4.0, 5.0, 0.0},  // burgundy
    {hex(0x5d3f94), hex(0x241442), 3.0, 4.0, 1.6},  // plum linen
    {hex(0x4c5866), hex(0x1c232c), 3.5, 4.5, 0.0},  // slate
};

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

double lattice_value(int x, int y, uint32_t seed)
{
    return (hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) & 0xffff) / 65535.0 * 2 - 1;
}

// Smooth value noise in [-1, 1] with cells of `cell` pixels.
double value_noise(double x, double y, double cell, uint32_t seed)
{
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = lattice_value(ix, iy, seed), b = lattice_value(ix + 1, iy, seed);
    const double c = lattice_value(ix, iy + 1, seed), d = lattice_value(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

}  // namespace

Image draw_wall(int index)
{
    const Cloth& cloth = kCloths[(index - 1) % kWallCount];
    const auto seed = static_cast<uint32_t>(index * 7919);
    // Every pixel is a shade on one ramp from the edge colour to the centre colour,
    // about one 8-bit level per step, extended at both ends for the noise. The
    // picture then has few enough colours to be stored with a palette.
    const double levels = 255 * std::max({std::abs(cloth.centre.r - cloth.edge.r),
                                          std::abs(cloth.centre.g - cloth.edge.g),
                                          std::abs(cloth.centre.b - cloth.edge.b)});
    const int margin = 12, steps = static_cast<int>(std::ceil(levels)) + 1;
    std::vector<uint32_t> ramp;
    for (int i = -margin; i < steps + margin; ++i) {
        const double t = static_cast<double>(i) / (steps - 1);
        const auto channel = [&](double edge, double centre) {
            return static_cast<uint32_t>(std::clamp(std::lround((edge + (centre - edge) * t) * 255), 0L, 255L));
        };
        ramp.push_back(0xff000000u | channel(cloth.edge.r, cloth.centre.r) << 16 |
                       channel(cloth.edge.g, cloth.centre.g) << 8 | channel(cloth.edge.b, cloth.centre.b));
    }
    Image image(kWallW, kWallH);
    cairo_surface_flush(image.surface());
    uint8_t* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    for (int y = 0; y < kWallH; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        const double dy = (y - kWallH * 0.42) / (kWallH * 0.62);
        for (int x = 0; x < kWallW; ++x) {
            // Light falls on the middle of the table and fades towards the edges.
            const double dx = (x - kWallW * 0.5) / (kWallW * 0.62);
            double t = std::clamp(std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            t = t * t * (3 - 2 * t);
            double n = cloth.mottle * (value_noise(x, y, 140, seed) * 0.7 + value_noise(x, y, 37, seed + 1) * 0.3);
            n += cloth.grain * (value_noise(x, y, 1.6, seed + 2));
            if (cloth.weave > 0) n += cloth.weave * (((x / 2 + y / 2) & 1) ? 1 : -1);
            const long step = std::lround((1 - t) * (steps - 1) + n) + margin;
            row[x] = ramp[static_cast<size_t>(std::clamp(step, 0L, static_cast<long>(ramp.size()) - 1))];
        }
    }
    cairo_surface_mark_dirty(image.surface());
    return image;
}

void add_walls(std::vector<Picture>& out)
{
    for (int i = 1; i <= kWallCount; ++i) out.push_back({"Wall/bg_max_" + std::to_string(i), draw_wall(i), {}});
}

}  // namespace pictures
