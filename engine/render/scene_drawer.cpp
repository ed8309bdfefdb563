#include "engine/render/scene_drawer.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/overlay.h"

namespace engine {

void SceneDrawer::Draw(const Scene& scene, DrawList& list, bool withOverlay) {
  list.Clear();
  graphicCount_ = 0;
  scaleFactor_ = scene.scaleFactor();
  const Node& root = *scene.root();
  if (root.activeSelf()) Walk(root, root.localToWorld(), 1, list);
  if (withOverlay) Overlay::Flush(list);
}

void SceneDrawer::Walk(const Node& node, const Affine& world, float alpha, DrawList& list) {
  const auto& components = node.components();
  // Groups first: a group's alpha applies to graphics on its own node too.
  for (const auto& c : components) {
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
      alpha = (group->ignoreParentGroups ? 1 : alpha) * group->alpha;
  }
  DrawContext context{alpha, &world, scaleFactor_};
  for (const auto& c : components) {
    if (!c->enabled()) continue;
    if (auto* graphic = dynamic_cast<Graphic*>(c.get())) {
      graphic->Draw(list, context);
      ++graphicCount_;
    }
  }
  for (const auto& child : node.children()) {
    if (!child->activeSelf()) continue;
    Walk(*child, world * child->localToParent(), alpha, list);
  }
}

}  // namespace engine
