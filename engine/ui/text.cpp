/*
 * Turns a string into a cached raster and draws it as one quad aligned in the node's rectangle.
 * Draw works out the pixel size and limits from the scale factor, rasterises again only if an
 * input differs from the stored key, then converts the raster's size back to layout units to place
 * it. PreferredSize takes the same font and scale but only measures, leaving the cached raster
 * alone.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_builder.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

TextAlign HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: return TextAlign::Left;
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return TextAlign::Center;
    default: return TextAlign::Right;
  }
}

// 0 bottom, 1 middle, 2 top.
int VerticalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: return 2;
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 1;
    default: return 0;
  }
}

}  // namespace

const std::string& Text::FontFile() const {
  // The resolved path is kept until font changes, so drawing each frame does not look it up again.
  // The starting value of fontFor_ matches neither the default font nor an empty name, which makes
  // the first call resolve either.
  if (fontFor_ != font) {
    fontFor_ = font;
    // A missing font warns once here and falls back to the default face.
    fontFile_ = font.empty() ? std::string() : Resources::LoadFontPath(font);
  }
  return fontFile_;
}

float Text::ScaleFactor(const DrawContext* context) const {
  // The drawing context wins, then the scene, then 1. Only positive factors are accepted because
  // callers divide by the result.
  if (context && context->scaleFactor > 0) return context->scaleFactor;
  Scene* s = node() ? node()->scene() : nullptr;
  return s && s->scaleFactor() > 0 ? s->scaleFactor() : 1;
}

Vec2 Text::PreferredSize() const {
  float scale = ScaleFactor(nullptr);
  TextRasterRequest r;
  r.text = text;
  r.fontFile = FontFile();
  // Measured at the pixel size Draw would use, then scaled back: fontSize 14 at scale 1.5 is 21
  // pixels, and a measured width of 150 pixels is reported as 100 units.
  r.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  r.bold = bold;
  r.lineSpacing = lineSpacing;
  TextRaster m = TextRasterizer::Measure(r);
  return {m.width / scale, m.height / scale};
}

void Text::Draw(DrawList& list, const DrawContext& context) {
  Color c = color;
  c.a *= context.alpha;
  if (c.a <= 0 || text.empty()) return;
  float scale = ScaleFactor(&context);
  Rect r = LocalRect(*node(), context);

  // Compared field by field so a steady text allocates nothing per frame.
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  // Here 0 stands for no limit, so real limits are held at 1 or more; otherwise a rectangle of
  // zero width would switch wrapping off.
  int wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, static_cast<int>(std::lround(r.w * scale))) : 0;
  int maxHeight = verticalOverflow == VerticalWrapMode::Truncate ? std::max(1, static_cast<int>(std::lround(r.h * scale))) : 0;
  TextAlign align = HorizontalOf(alignment);
  const std::string& fontFile = FontFile();
  // While there is no texture this stays true, so a failed render is tried again on the next draw.
  if (!raster_.texture || pixelSize != key_.pixelSize || wrapWidth != key_.wrapWidth ||
      maxHeight != key_.maxHeight || bold != key_.bold || align != key_.align || lineSpacing != key_.lineSpacing ||
      fontFile != key_.fontFile || text != key_.text) {
    key_ = {text, fontFile, pixelSize, wrapWidth, maxHeight, bold, align, lineSpacing};
    TextRasterRequest req;
    req.text = key_.text;
    req.fontFile = key_.fontFile;
    req.pixelSize = key_.pixelSize;
    req.bold = key_.bold;
    req.wrapWidth = key_.wrapWidth;
    req.maxHeight = key_.maxHeight;
    req.align = key_.align;
    req.lineSpacing = key_.lineSpacing;
    raster_ = TextRasterizer::Render(req);
  }
  if (!raster_.texture) return;

  // The block in local units, placed in the rectangle by the alignment.
  float bw = raster_.width / scale, bh = raster_.height / scale;
  // The raster may be smaller or larger than the rectangle; when larger, the same sums let it
  // stick out on the side away from the alignment, or on both sides when centred.
  TextAlign h = HorizontalOf(alignment);
  int v = VerticalOf(alignment);
  float x = h == TextAlign::Left ? r.x : h == TextAlign::Center ? r.x + (r.w - bw) / 2 : r.x + r.w - bw;
  float y = v == 0 ? r.y : v == 1 ? r.y + (r.h - bh) / 2 : r.y + r.h - bh;

  Affine world = WorldTransform(*node(), context);
  // Unrotated, unscaled text lands on whole pixels, one texel per pixel.
  if (world.b == 0 && world.c == 0 && std::fabs(world.a - scale) < 1e-4f && std::fabs(world.d - scale) < 1e-4f) {
    // Only the top left corner is rounded and the rest follows from the raster's whole size, so
    // the quad cannot stretch. A corner at (10.4, 99.7) with a raster 20 high goes to (10, 100)
    // and spans y 80 to 100.
    Vec2 topLeft = world.Apply({x, y + bh});
    float sx = std::round(topLeft.x), sy = std::round(topLeft.y);
    Affine pixels = Affine::Translate({sx, sy - raster_.height});
    const Vec2 corners[4] = {pixels.Apply({0, 0}), pixels.Apply({0, static_cast<float>(raster_.height)}),
                             pixels.Apply({static_cast<float>(raster_.width), static_cast<float>(raster_.height)}),
                             pixels.Apply({static_cast<float>(raster_.width), 0})};
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    list.AddQuad(raster_.texture.get(), corners, uvs, c);
    return;
  }
  // Rotated or otherwise scaled text goes through the full transform, without rounding.
  const Vec2 corners[4] = {world.Apply({x, y}), world.Apply({x, y + bh}), world.Apply({x + bw, y + bh}),
                           world.Apply({x + bw, y})};
  const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  list.AddQuad(raster_.texture.get(), corners, uvs, c);
}

}  // namespace engine
