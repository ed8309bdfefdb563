/*
 * Runs the layout passes over a set of groups sorted by depth in the tree.
 * ForceRebuildLayoutImmediate collects the groups of one subtree and hands them to Rebuild,
 * whereas MarkLayoutForRebuild only marks the node dirty.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"

namespace engine {

namespace {
int Depth(const Node* n) {
  int depth = 0;
  for (; n; n = n->parent()) ++depth;
  return depth;
}
}  // namespace

void LayoutRebuilder::Rebuild(const std::vector<LayoutGroup*>& groups) {
  if (groups.empty()) return;
  std::vector<std::pair<int, LayoutGroup*>> order;
  order.reserve(groups.size());
  for (LayoutGroup* g : groups)
    if (g && g->isActiveAndEnabled()) order.emplace_back(Depth(g->node()), g);
  // Outermost first; groups of equal depth keep the caller's order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Reverse order measures inner groups before the outer groups that add them up; forward order
  // lets an inner group read the width its parent has just set.
  for (auto it = order.rbegin(); it != order.rend(); ++it) it->second->CalculateLayoutInputHorizontal();
  for (auto& [depth, g] : order) g->SetLayoutHorizontal();
  for (auto it = order.rbegin(); it != order.rend(); ++it) it->second->CalculateLayoutInputVertical();
  for (auto& [depth, g] : order) g->SetLayoutVertical();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node* root) {
  if (!root || !root->activeInHierarchy()) return;
  std::vector<LayoutGroup*> groups;
  root->GetComponentsInChildren<LayoutGroup>(groups);
  Rebuild(groups);
}

void LayoutRebuilder::MarkLayoutForRebuild(Node* node) {
  if (node) node->MarkLayoutDirty();
}

}  // namespace engine
