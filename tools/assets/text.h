#pragma once
// Fonts from Debian's packages, loaded from their files, and glyphs drawn as paths.

#include <cairo.h>

#include <string>
#include <vector>

namespace pictures {

enum class Font {
    SansBold,     // Liberation Sans Bold
    Sans,         // Liberation Sans Regular
    NarrowBold,   // Liberation Sans Narrow Bold
    SerifBold,    // Liberation Serif Bold
    DejaVuBold,   // DejaVu Sans Bold
    DejaVuSerifBold,
};

// Loads the fonts once; cairo font faces stay valid for the whole run.
class Fonts {
public:
    Fonts(const std::string& liberationDir, const std::string& dejavuDir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    cairo_font_face_t* face(Font font) const;

private:
    struct Impl;
    Impl* impl_;
};

struct TextStyle {
    cairo_font_face_t* face = nullptr;
    double capHeight = 40;  // height of a capital letter in pixels
    double xScale = 1;      // horizontal squeeze, for wide strings like "10"
    double tracking = 0;    // extra pixels between letters
};

// Adds the text's outline to the current path, its ink centred horizontally on cx
// and its capital height centred vertically on cy. Returns the ink width.
double text_path_centred(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double cy);

// Adds the text's outline with its baseline starting at (x, y), at the given font size.
void text_path_at(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text, double x, double y);
double text_width(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text);

}  // namespace pictures
