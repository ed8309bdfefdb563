#pragma once
// Immediate-mode labels for debugging: call DrawLabel during a frame (from any
// Update) and the label is drawn once, on top of the scene, in screen pixels.
// Label pictures are kept while they are drawn every frame and dropped when
// a frame goes by without them.
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/text.h"

namespace engine {

class Overlay {
 public:
  // screenRect is in screen pixels, y up; the text wraps inside it.
  static void DrawLabel(Rect screenRect, std::string_view text, Color color = Color::White(), float pixelSize = 16,
                        TextAnchor alignment = TextAnchor::UpperLeft, Color background = Color::Clear());
  static void DrawRect(Rect screenRect, Color color);
  // How many labels wait for the next Flush.
  static int pendingCount();
  // Adds this frame's labels to the list and starts a new frame. Called by the
  // renderer after the scene.
  static void Flush(DrawList& list);
  // Forgets pending labels and cached pictures.
  static void Clear();
};

}  // namespace engine
