#pragma once
// What a pointer handler is told about the pointer: where it is, where it was
// pressed, which nodes took the press and the drag, and what lies under it.
// Node references are weak: a node destroyed mid-gesture reads as null.
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;

// One graphic under a screen point.
struct RaycastResult {
  WeakRef<Node> node;
  WeakRef<Graphic> graphic;
  Vec2 screenPosition;
  int depth = 0;  // draw order: a higher depth draws later, on top
  bool isValid() const { return static_cast<bool>(node); }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vec2 position;       // screen pixels, y up
  Vec2 delta;          // since the previous pointer event
  Vec2 pressPosition;  // where the current press began
  // The node that took the press: the nearest pointer-down handler, or failing
  // that the nearest click handler, at the press point.
  WeakRef<Node> pointerPress;
  WeakRef<Node> rawPointerPress;  // the node hit at the press point
  WeakRef<Node> pointerDrag;      // the nearest drag handler at the press point
  RaycastResult pointerPressRaycast;
  RaycastResult pointerCurrentRaycast;
  bool dragging = false;
  bool eligibleForClick = false;
  // A potential-drag handler may clear this so the first move starts the drag.
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;  // unscaled seconds of the last press

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
