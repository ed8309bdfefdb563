#include "engine/input/raycaster.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

struct Walker {
  Walker(Vec2 p, std::vector<RaycastResult>* o) : point(p), out(o), topOnly(o == nullptr) {}
  Vec2 point;
  std::vector<RaycastResult>* out;
  bool topOnly;
  int depth = 0;
  RaycastResult top;

  void Visit(Node* node, bool blocked) {
    const auto& components = node->components();
    for (const auto& c : components) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->enabled()) continue;
      blocked = group->ignoreParentGroups ? !group->blocksRaycasts : (blocked || !group->blocksRaycasts);
    }
    for (const auto& c : components) {
      if (!c->enabled()) continue;
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic) continue;
      ++depth;
      if (blocked || !graphic->raycastTarget || !graphic->HitTest(point)) continue;
      RaycastResult hit{WeakRef<Node>(node), WeakRef<Graphic>(graphic), point, depth};
      if (topOnly) top = std::move(hit);
      else out->push_back(std::move(hit));
    }
    // A blocked subtree is still walked: a group below that ignores its
    // parents may let hits through again.
    for (const auto& child : node->children())
      if (child->activeSelf()) Visit(child.get(), blocked);
  }
};

}  // namespace

void Raycaster::RaycastAll(const Scene& scene, Vec2 screenPoint, std::vector<RaycastResult>& out) {
  std::size_t first = out.size();
  Walker walker(screenPoint, &out);
  Node* root = scene.root();
  if (root->activeSelf()) walker.Visit(root, false);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

std::vector<RaycastResult> Raycaster::RaycastAll(const Scene& scene, Vec2 screenPoint) {
  std::vector<RaycastResult> out;
  RaycastAll(scene, screenPoint, out);
  return out;
}

RaycastResult Raycaster::Raycast(const Scene& scene, Vec2 screenPoint) {
  Walker walker(screenPoint, nullptr);
  Node* root = scene.root();
  if (root->activeSelf()) walker.Visit(root, false);
  return std::move(walker.top);
}

}  // namespace engine
