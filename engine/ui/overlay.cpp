/*
 * Collects labels and plain rectangles during a frame and turns them into quads in one Flush.
 * Calls fill slots in a single static state; Flush walks them in call order, so later ones are
 * added over earlier ones. Rasterised text is cached under a key of everything that shapes the
 * picture, and an entry not used in a flush is erased at its end.
 */
#include "engine/ui/overlay.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/text_rasterizer.h"

namespace engine {

namespace {

struct Label {
  Rect rect;
  std::string text;
  Color color;
  int pixelSize;
  TextAnchor alignment;
  Color background;
};

struct Cached {
  TextRaster raster;
  bool used = false;
};

struct State {
  std::vector<Label> labels;
  std::size_t count = 0;  // labels[0, count) are this frame's; the rest keep their storage
  std::unordered_map<std::string, Cached> cache;
  std::string key;
};

State& St() {
  static State s;
  return s;
}

void AddRect(DrawList& list, Rect r, Color c) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
  const Vec2 uvs[4] = {};
  list.AddQuad(nullptr, corners, uvs, c);
}

TextAlign AlignOf(TextAnchor a) {
  // Relies on TextAnchor listing left, center, right for each row: MiddleCenter is 4, and 4 % 3 is
  // 1, Center.
  int i = static_cast<int>(a) % 3;
  return i == 0 ? TextAlign::Left : i == 1 ? TextAlign::Center : TextAlign::Right;
}

}  // namespace

void Overlay::DrawLabel(Rect screenRect, std::string_view text, Color color, float pixelSize, TextAnchor alignment,
                        Color background) {
  State& s = St();
  // Grows only when all slots are taken. A reused slot holds an old label, so every field must be
  // overwritten below.
  if (s.count == s.labels.size()) s.labels.emplace_back();
  Label& l = s.labels[s.count++];
  l.rect = screenRect;
  l.text.assign(text);
  l.color = color;
  l.pixelSize = std::max(1, static_cast<int>(std::lround(pixelSize)));
  l.alignment = alignment;
  l.background = background;
}

// A rectangle is a label without text: Flush adds its background and then skips the rasterising.
void Overlay::DrawRect(Rect screenRect, Color color) { DrawLabel(screenRect, {}, Color::Clear(), 1, TextAnchor::UpperLeft, color); }

int Overlay::pendingCount() { return static_cast<int>(St().count); }

void Overlay::Flush(DrawList& list) {
  State& s = St();
  for (std::size_t i = 0; i < s.count; ++i) {
    const Label& l = s.labels[i];
    if (l.background.a > 0) AddRect(list, l.rect, l.background);
    if (l.text.empty() || l.color.a <= 0) continue;
    int wrap = std::max(1, static_cast<int>(l.rect.w));
    // Colour is left out of the key because the quad applies it, so a fading label keeps its
    // picture.
    s.key.assign(l.text);
    s.key += '\x1f';
    s.key += std::to_string(l.pixelSize);
    s.key += '/';
    s.key += std::to_string(wrap);
    s.key += '/';
    s.key += std::to_string(static_cast<int>(l.alignment));
    Cached& c = s.cache[s.key];
    if (!c.raster.texture) {
      TextRasterRequest req;
      req.text = l.text;
      req.pixelSize = l.pixelSize;
      req.wrapWidth = wrap;
      req.align = AlignOf(l.alignment);
      c.raster = TextRasterizer::Render(req);
    }
    // Marked even when rendering gave no texture; such an entry stays while drawn and is tried
    // again each flush.
    c.used = true;
    if (!c.raster.texture) continue;
    float w = static_cast<float>(c.raster.width), h = static_cast<float>(c.raster.height);
    int col = static_cast<int>(l.alignment) % 3, row = static_cast<int>(l.alignment) / 3;  // row 0 is the top
    float x = col == 0 ? l.rect.x : col == 1 ? l.rect.x + (l.rect.w - w) / 2 : l.rect.x + l.rect.w - w;
    float y = row == 0 ? l.rect.y + l.rect.h - h : row == 1 ? l.rect.y + (l.rect.h - h) / 2 : l.rect.y;
    x = std::round(x);
    y = std::round(y);
    const Vec2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // The list gets a raw pointer. The entry is marked used, so the sweep below keeps the texture
    // held past this flush.
    list.AddQuad(c.raster.texture.get(), corners, uvs, l.color);
  }
  s.count = 0;
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    if (!it->second.used) {
      it = s.cache.erase(it);
    } else {
      // Reset the mark so that the next flush has to earn it again.
      it->second.used = false;
      ++it;
    }
  }
}

void Overlay::Clear() {
  State& s = St();
  s.count = 0;
  s.cache.clear();
}

}  // namespace engine
