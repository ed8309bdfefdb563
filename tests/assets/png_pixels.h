#pragma once
// PNG files read into RGBA pixels through SDL_image, with the few questions the
// picture checks ask of them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace picture_checks {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
    bool overlaps(const Box& o) const
    {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;  // 0 to 1
};

class Pixels {
public:
    // Empty when the file is missing or not a picture; error says why.
    static std::optional<Pixels> Load(const std::string& path, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    // The smallest box around the pixels of `area` whose alpha exceeds the threshold.
    Box ink(const Box& area, double alphaThreshold = 0.25) const;
    // Mean colour of the pixels of `area` that are mostly opaque.
    Rgba mean_opaque(const Box& area) const;
    // Whether any pixel of `area` differs from its first pixel.
    bool varies(const Box& area) const;
    Box whole() const { return {0, 0, width_, height_}; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace picture_checks
