#pragma once
// Pointer hit tests against the graphics of a scene. The topmost hit comes
// first: the graphic drawn last, which in tree order is the later sibling and
// the deeper child. A graphic takes hits when its node is active, it is
// enabled, its raycastTarget is on, every opacity group above it lets hits
// through (up to and including one that ignores its parent groups), the point
// lies in its node's rectangle and its own HitTest agrees. Opacity does not
// matter: an invisible graphic still takes hits.
#include <vector>

#include "engine/core/math.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

class Scene;

class Raycaster {
 public:
  // Appends every hit under the screen point to out, topmost first.
  static void RaycastAll(const Scene& scene, Vec2 screenPoint, std::vector<RaycastResult>& out);
  static std::vector<RaycastResult> RaycastAll(const Scene& scene, Vec2 screenPoint);
  // The topmost hit, or an empty result.
  static RaycastResult Raycast(const Scene& scene, Vec2 screenPoint);
};

}  // namespace engine
