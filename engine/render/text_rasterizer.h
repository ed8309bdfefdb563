#pragma once
// Lays out and draws a UTF-8 text into a texture with SDL_ttf: word wrapping,
// explicit line breaks, per-line alignment, and glyphs the font lacks (suit
// symbols, "∞") taken from DejaVu Sans. The texture holds white glyphs with
// their coverage in alpha, so one picture serves every colour and opacity.
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/texture.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextRasterRequest {
  std::string_view text;
  std::string fontFile;  // a .ttf file; empty for the default face
  int pixelSize = 16;
  bool bold = false;
  int wrapWidth = 0;   // pixels; 0 keeps each paragraph on one line
  int maxHeight = 0;   // pixels; 0 = no limit. Lines that do not fit whole are
                       // dropped, except the first.
  TextAlign align = TextAlign::Left;
  float lineSpacing = 1;
};

struct TextRaster {
  std::shared_ptr<Texture> texture;  // null for an empty text
  int width = 0, height = 0;        // pixels
  int lineCount = 0;
};

class TextRasterizer {
 public:
  static TextRaster Render(const TextRasterRequest& request);
  // The size Render would produce, without drawing.
  static TextRaster Measure(const TextRasterRequest& request);
};

}  // namespace engine
