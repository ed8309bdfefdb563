#pragma once
// A UTF-8 text in the node's rectangle, drawn with a TrueType font. It is
// rasterised at screen resolution (fontSize times the canvas scale factor) so
// it stays crisp, and laid out again only when the text, font, size, weight,
// wrapping or the rectangle's width change. The picture is white and the
// colour is applied when drawing, so colour and opacity changes (fades) cost
// nothing. Glyphs the font lacks come from DejaVu Sans.
#include <memory>
#include <string>

#include "engine/render/text_rasterizer.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// Wrap: lines break at the rectangle's width. Overflow: lines run on.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines below the rectangle are dropped. Overflow: they show.
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  static constexpr const char* kDefaultFont = "Fonts/LiberationSans-Regular";

  std::string text;
  std::string font = kDefaultFont;  // resource path of a .ttf
  float fontSize = 14;              // layout units
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;

  // Size of the text on one line per paragraph, in layout units.
  Vec2 PreferredSize() const;
  // Lines in the last layout (0 before the first draw).
  int renderedLineCount() const { return raster_.lineCount; }

  void Draw(DrawList& list, const DrawContext& context) override;

 private:
  struct Key {
    std::string text, fontFile;
    int pixelSize = 0, wrapWidth = 0, maxHeight = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1;
    bool operator==(const Key&) const = default;
  };

  const std::string& FontFile() const;
  float ScaleFactor(const DrawContext* context) const;

  Key key_;
  TextRaster raster_;
  mutable std::string fontFor_ = "\x01";  // the font path fontFile_ was resolved for
  mutable std::string fontFile_;
};

}  // namespace engine
