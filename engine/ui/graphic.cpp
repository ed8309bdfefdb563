/*
 * Maps a screen point into the node's local space and tests its rectangle.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"

namespace engine {

bool Graphic::HitTest(Vec2 screenPoint) const {
  Vec2 local = node()->WorldToLocal(screenPoint);
  return node()->rect().Contains(local);
}

}  // namespace engine
