/*
 * Loads six font files through FreeType, wraps them as cairo font faces, and turns strings into
 * outlines or widths. Fonts owns the faces and must outlive their use; the drawing functions take
 * a face from it and append to the current path without filling it. They also leave their font and
 * size set on the context.
 */
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace pictures {

struct Fonts::Impl {
    FT_Library library = nullptr;
    std::array<FT_Face, 6> ftFaces{};
    std::array<cairo_font_face_t*, 6> faces{};
};

Fonts::Fonts(const std::string& liberationDir, const std::string& dejavuDir) : impl_(new Impl)
{
    // The order must match the Font enum, because face() uses the enum value as an index.
    const std::array<std::string, 6> files = {
        liberationDir + "/LiberationSans-Bold.ttf",   liberationDir + "/LiberationSans-Regular.ttf",
        liberationDir + "/LiberationSansNarrow-Bold.ttf", liberationDir + "/LiberationSerif-Bold.ttf",
        dejavuDir + "/DejaVuSans-Bold.ttf",           dejavuDir + "/DejaVuSerif-Bold.ttf",
    };
    if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType does not start");
    for (size_t i = 0; i < files.size(); ++i) {
        if (FT_New_Face(impl_->library, files[i].c_str(), 0, &impl_->ftFaces[i]) != 0)
            throw std::runtime_error("cannot open font " + files[i]);
        // Unhinted outlines: the same shapes at every size, on every machine.
        impl_->faces[i] = cairo_ft_font_face_create_for_ft_face(impl_->ftFaces[i], FT_LOAD_NO_HINTING);
    }
}

Fonts::~Fonts()
{
    // The cairo faces refer to the FreeType faces, and those belong to the library, so they are
    // released in that order.
    for (auto* f : impl_->faces) cairo_font_face_destroy(f);
    for (auto f : impl_->ftFaces) FT_Done_Face(f);
    FT_Done_FreeType(impl_->library);
    delete impl_;
}

cairo_font_face_t* Fonts::face(Font font) const
{
    return impl_->faces.at(static_cast<size_t>(font));
}

namespace {

void select(cairo_t* cr, cairo_font_face_t* face, double size)
{
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinting is off for outlines and metrics alike, so advances are not rounded to whole pixels
    // and spacing scales with the size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

double text_path_centred(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy)
{
    // Font size from the capital height: measure "H" at a reference size.
    select(cr, style.face, 100);
    cairo_text_extents_t h;
    cairo_text_extents(cr, "H", &h);
    // y_bearing is negative for ink above the baseline, hence the minus. If "H" is 72 high at size
    // 100, a capHeight of 36 gives size 50.
    const double size = 100 * style.capHeight / -h.y_bearing;
    select(cr, style.face, size);

    // Lay the letters out one by one so tracking can be applied.
    std::vector<double> pens;
    double pen = 0, inkLeft = std::numeric_limits<double>::max(), inkRight = std::numeric_limits<double>::lowest();
    // Takes one byte as one letter, so the text should be plain ASCII, with at least one character
    // to give the ink bounds real values.
    for (char c : text) {
        const char s[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        pens.push_back(pen);
        inkLeft = std::min(inkLeft, pen + e.x_bearing);
        inkRight = std::max(inkRight, pen + e.x_bearing + e.width);
        // Tracking also follows the last letter, but the ink bounds ignore it, so centring is not
        // affected.
        pen += e.x_advance + style.tracking;
    }
    const double inkWidth = inkRight - inkLeft;
    cairo_save(cr);
    // The baseline goes half a capital below cy: with cy = 229 and capHeight = 16 it lies at 237,
    // and capitals reach up to 221. Moving the origin to cx first makes the squeeze symmetric.
    cairo_translate(cr, cx, cy + style.capHeight / 2);
    cairo_scale(cr, style.xScale, 1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char s[2] = {text[i], 0};
        // Shifts the ink to run from -inkWidth / 2 to +inkWidth / 2. With ink from 4 to 64, the
        // first pen lands at -34 and its ink starts at -30.
        cairo_move_to(cr, pens[i] - inkLeft - inkWidth / 2, 0);
        cairo_text_path(cr, s);
    }
    cairo_restore(cr);
    return inkWidth * style.xScale;
}

void text_path_at(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double x, double y)
{
    select(cr, face, size);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

// Returns the advance, where the next text would start, rather than the width of the ink.
double text_width(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text)
{
    select(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

}  // namespace pictures
