#pragma once
// Base of every visible UI element (image, raw image, text). The renderer walks
// the tree in order and asks each active graphic to add its triangles; pointer
// hit tests ask it whether a screen point hits it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether this element takes pointer hits (and so blocks what lies below it).
  bool raycastTarget = true;

  virtual void Draw(DrawList& list, const DrawContext& context) = 0;
  // Default: the point lies inside the node's rectangle.
  virtual bool HitTest(Vec2 screenPoint) const;
};

}  // namespace engine
