/*
 * Walks the scene tree from the root and turns its graphics into draw commands. Draw resets the
 * list and the count, then Walk carries the world transform, rectangle and alpha down by
 * recursion, with ChildPlacement deriving a child's values from its parent's. graphics_ is scratch
 * space shared by all levels, so a node trims it back before going on to its children.
 */
#include "engine/render/scene_drawer.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/overlay.h"

namespace engine {

namespace {

// The child's rectangle and its transform into the parent's space, given the
// parent's rectangle (Node::rect and Node::localToParent without walking up).
void ChildPlacement(const Node& child, const Rect& parentRect, Rect& rect, Affine& toParent) {
  Vec2 ps{parentRect.w, parentRect.h};
  Vec2 amin = child.anchorMin(), amax = child.anchorMax(), pivot = child.pivot(), sd = child.sizeDelta();
  Vec2 size{ps.x * (amax.x - amin.x) + sd.x, ps.y * (amax.y - amin.y) + sd.y};
  // The child's own space has its pivot at the origin: a width of 100 with pivot 0.25 spans x from
  // -25 to 75.
  rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Vec2 anchor{Lerp(amin.x, amax.x, pivot.x), Lerp(amin.y, amax.y, pivot.y)};
  Vec2 lp = parentRect.min() + anchor * ps + child.anchoredPosition();
  Vec3 scale = child.localScale(), euler = child.localEulerAngles();
  if (euler.x == 0 && euler.y == 0 && euler.z == 0) {
    toParent = {scale.x, 0, 0, scale.y, lp.x, lp.y};
    return;
  }
  constexpr float kRadians = 3.14159265358979f / 180.f;
  // Turning about y only narrows the picture, without perspective: 60 degrees halves the width,
  // and just past 90 the cosine turns negative and mirrors it.
  float sx = scale.x * std::cos(euler.y * kRadians);
  float sy = scale.y * std::cos(euler.x * kRadians);
  toParent = Affine::Translate(lp) * Affine::RotateDegrees(euler.z) * Affine::Scale({sx, sy});
}

}  // namespace

void SceneDrawer::Draw(const Scene& scene, DrawList& list, bool withOverlay) {
  list.Clear();
  graphicCount_ = 0;
  scaleFactor_ = scene.scaleFactor();
  const Node& root = *scene.root();
  if (root.activeSelf()) Walk(root, root.localToWorld(), root.rect(), 1, list);
  if (withOverlay) Overlay::Flush(list);
}

void SceneDrawer::Walk(const Node& node, const Affine& world, const Rect& rect, float alpha, DrawList& list) {
  // One look at each component: groups apply to graphics on their own node
  // too, so the graphics are drawn after the whole list was seen.
  std::size_t first = graphics_.size();
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(c.get())) {
      graphics_.push_back(graphic);
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
      // alpha is this call's own copy, so siblings are unaffected. An inherited 0.5 and a group of
      // 0.5 give 0.25, or 0.5 if the group ignores its parents.
      alpha = (group->ignoreParentGroups ? 1 : alpha) * group->alpha;
    }
  }
  DrawContext context{alpha, &world, &rect, scaleFactor_};
  for (std::size_t i = first; i < graphics_.size(); ++i) graphics_[i]->Draw(list, context);
  graphicCount_ += static_cast<int>(graphics_.size() - first);
  graphics_.resize(first);

  Rect childRect;
  Affine toParent;
  for (const auto& child : node.children()) {
    if (!child->activeSelf()) continue;
    ChildPlacement(*child, rect, childRect, toParent);
    Walk(*child, world * toParent, childRect, alpha, list);
  }
}

}  // namespace engine
