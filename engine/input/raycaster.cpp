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

  // The world transform is carried down the walk, so each node costs one
  // local transform; a graphic's own HitTest runs only for points inside its
  // rectangle (it may narrow the rectangle, never widen it).
  void Visit(Node* node, const Affine& world, bool blocked) {
    const auto& components = node->components();
    bool hasGraphic = false;
    for (const auto& c : components) {
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
        blocked = group->ignoreParentGroups ? !group->blocksRaycasts : (blocked || !group->blocksRaycasts);
      else if (dynamic_cast<const Graphic*>(c.get()))
        hasGraphic = true;
    }
    if (hasGraphic) {
      bool inside = false, known = false;
      for (const auto& c : components) {
        if (!c->enabled()) continue;
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic) continue;
        ++depth;
        if (blocked || !graphic->raycastTarget) continue;
        if (!known) {
          inside = node->rect().Contains(world.Inverse().Apply(point));
          known = true;
        }
        if (!inside || !graphic->HitTest(point)) continue;
        RaycastResult hit{WeakRef<Node>(node), WeakRef<Graphic>(graphic), point, depth};
        if (topOnly) top = std::move(hit);
        else out->push_back(std::move(hit));
      }
    }
    // A blocked subtree is still walked: a group below that ignores its
    // parents may let hits through again.
    for (const auto& child : node->children())
      if (child->activeSelf()) Visit(child.get(), world * child->localToParent(), blocked);
  }
};

}  // namespace

void Raycaster::RaycastAll(const Scene& scene, Vec2 screenPoint, std::vector<RaycastResult>& out) {
  std::size_t first = out.size();
  Walker walker(screenPoint, &out);
  Node* root = scene.root();
  if (root->activeSelf()) walker.Visit(root, root->localToWorld(), false);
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
  if (root->activeSelf()) walker.Visit(root, root->localToWorld(), false);
  return std::move(walker.top);
}

}  // namespace engine
