#pragma once
// Small helpers over cairo image surfaces: colours, shapes, blur and PNG output.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pictures {

// A premultiplied ARGB picture. Copies share the same pixels.
class Image {
public:
    Image() = default;
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_.get(); }
    bool empty() const { return !surface_; }

private:
    std::shared_ptr<cairo_surface_t> surface_;
    int width_ = 0;
    int height_ = 0;
};

// A cairo context drawing on an image, released when it goes out of scope.
class Pen {
public:
    explicit Pen(const Image& image);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t rgb)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
// Positive amounts lighten towards white, negative ones darken towards black.
Rgb shade(Rgb c, double amount);
void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A vertical linear gradient from top to bottom, set as the source.
void set_vertical_gradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

// Three box blurs in a row, close to a Gaussian of about the given radius.
void blur(const Image& image, int radius);
// Every pixel's colour becomes its grey value (alpha kept), optionally lightened.
void make_grey(const Image& image, double contrast, double lift);

// Draws src onto dst with its top-left corner at (x, y).
void paste(const Image& dst, const Image& src, double x, double y, double alpha = 1.0);

// Lossless PNG bytes: palette, RGB or straight-alpha RGBA, whichever fits.
// `level` is the zlib compression level.
std::vector<uint8_t> encode_png(const Image& image, int level = 6);
// Writes the bytes unless the file already holds exactly them, so an unchanged
// picture keeps its file date. Returns true when the file was written.
bool write_if_changed(const std::string& path, const std::vector<uint8_t>& bytes);

// A small fixed-seed generator, so every build draws the same noise.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

}  // namespace pictures
