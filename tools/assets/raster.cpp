/*
 * Wraps Cairo image surfaces, offers colour and path helpers, changes pixels directly and turns
 * pictures into PNG files. Pixels are 32-bit ARGB with the colour channels premultiplied by alpha,
 * so make_grey and the PNG path divide alpha out first. Direct pixel access has to be framed for
 * Cairo: flush before reading, mark dirty after writing. For output, encode_png lets layout choose
 * the pixel format and builds the file in memory; write_if_changed then compares it with the disk.
 * A seeded random generator closes the file.
 */
#include "raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pictures {

// Cairo reports a failed creation through the surface's status rather than a null pointer, hence
// the check. The deleter is already in place by then, so the error surface is released when this
// throws.
Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      width_(width), height_(height)
{
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a picture surface");
}

Pen::Pen(const Image& image) : cr_(cairo_create(image.surface())) {}

// The target is fetched first because the context is gone after cairo_destroy. The context's own
// reference goes with it, so the Image must outlive the Pen for the flush to be valid.
Pen::~Pen()
{
    cairo_surface_t* target = cairo_get_target(cr_);
    cairo_destroy(cr_);
    cairo_surface_flush(target);
}

// `t` runs from 0 for `a` to 1 for `b` and is not clamped: 0.2 and 0.6 at 0.25 give 0.3.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Positive amounts go towards white and negative ones towards black, with 1 and -1 as the ends. An
// amount of -0.25 turns a channel of 0.8 into 0.6.
Rgb shade(Rgb c, double amount)
{
    return amount >= 0 ? mix(c, {1, 1, 1}, amount) : mix(c, {0, 0, 0}, -amount);
}

void set_rgb(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side, so the corner arcs cannot overlap: a width of 10
    // with radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh, so that several rectangles can share a path without connecting lines. The
    // arcs run clockwise and Cairo adds the straight edges between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void set_vertical_gradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can be dropped at once.
    cairo_pattern_destroy(p);
}

namespace {

// One box blur pass along a line of `count` pixels spaced `step` apart, all four channels.
void box_line(uint8_t* first, int count, int step, int radius, std::vector<int>& scratch)
{
    // Works from a copy, since the line is overwritten in place while later windows still need the
    // old values.
    scratch.assign(static_cast<size_t>(count) * 4, 0);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) scratch[i * 4 + c] = first[i * step + c];
    const int window = 2 * radius + 1;
    for (int c = 0; c < 4; ++c) {
        int sum = 0;
        // Pixels beyond the ends count as zero but the divisor stays the full window, so edges
        // fade out: 90, 90, 90 with radius 1 becomes 60, 90, 60.
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < count) sum += scratch[i * 4 + c];
        for (int i = 0; i < count; ++i) {
            first[i * step + c] = static_cast<uint8_t>((sum + window / 2) / window);
            // Slides the window by adding the entering pixel and dropping the leaving one, so the
            // cost does not grow with the radius.
            const int add = i + radius + 1, drop = i - radius;
            if (add < count) sum += scratch[add * 4 + c];
            if (drop >= 0) sum -= scratch[drop * 4 + c];
        }
    }
}

}  // namespace

// Three box passes in each direction come close to a Gaussian blur. Each box has half the given
// radius, but at least 1: a radius of 14 gives boxes of 7 and spreads colour up to 21 pixels. Zero
// or less leaves the picture alone.
void blur(const Image& image, int radius)
{
    if (radius <= 0) return;
    cairo_surface_flush(image.surface());
    uint8_t* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    const int w = image.width(), h = image.height();
    const int r = std::max(1, radius / 2);
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) box_line(data + y * stride, w, 4, r, scratch);
        for (int x = 0; x < w; ++x) box_line(data + x * 4, h, stride, r, scratch);
    }
    cairo_surface_mark_dirty(image.surface());
}

// Contrast scales the distance from middle grey, then lift is added: a brightness of 0.9 with
// contrast 0.5 and lift 0.1 becomes 0.8. Alpha is kept.
void make_grey(const Image& image, double contrast, double lift)
{
    cairo_surface_flush(image.surface());
    uint8_t* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t p = row[x];
            const double a = (p >> 24) / 255.0;
            // Fully transparent pixels have no colour to recover, and dividing by their alpha
            // would fail.
            if (a <= 0) continue;
            const double r = ((p >> 16) & 0xff) / 255.0 / a, g = ((p >> 8) & 0xff) / 255.0 / a,
                         b = (p & 0xff) / 255.0 / a;
            double v = 0.3 * r + 0.59 * g + 0.11 * b;
            v = std::clamp(0.5 + (v - 0.5) * contrast + lift, 0.0, 1.0);
            // Premultiplies again. As v is at most 1, grey cannot exceed alpha, which the pixel
            // format requires.
            const auto grey = static_cast<uint32_t>(std::lround(v * a * 255));
            row[x] = (p & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    cairo_surface_mark_dirty(image.surface());
}

// Blends `src` over `dst` with its top left corner at (x, y), its opacity scaled by `alpha`.
void paste(const Image& dst, const Image& src, double x, double y, double alpha)
{
    Pen cr(dst);
    cairo_set_source_surface(cr, src.surface(), x, y);
    cairo_paint_with_alpha(cr, alpha);
}

namespace {

// Rows are packed without the padding a Cairo stride may have. The palette is filled only for the
// palette colour type.
struct PngRows {
    int colorType;
    int channels;  // bytes per pixel in `pixels`
    std::vector<uint8_t> pixels;
    std::vector<png_color> palette;
};

// Undoes the premultiplication with rounding: channel 64 at alpha 128 becomes (16320 + 64) / 128 =
// 128. Fully transparent pixels all become 0.
uint32_t straight(uint32_t p)
{
    const uint32_t a = p >> 24;
    if (a == 0) return 0;
    uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (p >> shift) & 0xff;
        out |= std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    }
    return out;
}

// Picks the smallest lossless layout: a palette for opaque pictures of at most
// 256 colours, RGB for other opaque ones, RGBA otherwise. Translucent pictures
// never get a palette, since not every loader keeps palette transparency.
PngRows layout(const Image& image)
{
    cairo_surface_flush(image.surface());
    const uint8_t* data = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());
    const int w = image.width(), h = image.height();
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            argb[static_cast<size_t>(y) * w + x] = straight(row[x]);
            opaque = opaque && (row[x] >> 24) == 0xff;
        }
    }

    std::vector<uint32_t> colours;  // sorted, so the palette order is fixed
    for (uint32_t p : argb) {
        // A 257th colour already rules the palette out, so the search stops there and the sorted
        // list stays small.
        if (!opaque || colours.size() > 256) break;
        const auto it = std::lower_bound(colours.begin(), colours.end(), p);
        if (it == colours.end() || *it != p) colours.insert(it, p);
    }

    PngRows rows;
    if (opaque && colours.size() <= 256) {
        rows.colorType = PNG_COLOR_TYPE_PALETTE;
        rows.channels = 1;
        for (uint32_t c : colours) {
            rows.palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                                    static_cast<png_byte>(c)});
        }
        rows.pixels.resize(argb.size());
        // Every pixel's colour is in the sorted list, so its position there is its palette index,
        // at most 255.
        for (size_t i = 0; i < argb.size(); ++i)
            rows.pixels[i] = static_cast<uint8_t>(
                std::lower_bound(colours.begin(), colours.end(), argb[i]) - colours.begin());
        return rows;
    }
    rows.colorType = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    rows.channels = opaque ? 3 : 4;
    rows.pixels.resize(argb.size() * rows.channels);
    uint8_t* out = rows.pixels.data();
    for (uint32_t p : argb) {
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        if (!opaque) *out++ = static_cast<uint8_t>(p >> 24);
    }
    return rows;
}

// The write callback for libpng; the io pointer is the byte vector that encode_png registers.
void append_bytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

std::vector<uint8_t> encode_png(const Image& image, int level)
{
    const PngRows rows = layout(image);
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors in the calls below by jumping back to this setjmp, which frees its
    // structs and throws instead. Objects with destructors belong above this line, because such a
    // jump would skip them.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(png, &bytes, append_bytes, nullptr);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, rows.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rows.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, rows.palette.data(), static_cast<int>(rows.palette.size()));
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(w) * rows.channels;
    for (int y = 0; y < h; ++y) png_write_row(png, rows.pixels.data() + y * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Returns false without touching the file when it already holds these bytes, so its modification
// time stays the same.
bool write_if_changed(const std::string& path, const std::vector<uint8_t>& bytes)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return false;
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Writes to a neighbouring file and renames it, so the real path does not hold a half-written
    // picture. The inner scope closes the stream before the rename.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp);
    }
    std::filesystem::rename(temp, path);
    return true;
}

// The state advances by a fixed step and the result is scrambled from it, so the same starting
// state repeats the same sequence.
uint64_t Rng::next()
{
    // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result can be
// 0 but stays below 1.
double Rng::uniform()
{
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace pictures
