/*
 * Gathers the children to lay out, keeps the totals of the measuring passes and turns offsets from
 * the group's top-left corner into anchored positions. The horizontal input pass fills
 * rectChildren_, which the later passes reuse. The placing helpers compare before they write, so
 * an unchanged child is left alone.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_system.h"
#include "engine/ui/layout_utility.h"

namespace engine {

void LayoutGroup::GetLayoutChildren(std::vector<Node*>& out) const {
  out.clear();
  for (const auto& child : node()->children())
    if (child->activeSelf() && !child->isDestroyed() && !LayoutUtility::IgnoresLayout(*child))
      out.push_back(child.get());
}

int LayoutGroup::LayoutChildCount() const {
  int n = 0;
  // Must keep the same conditions as GetLayoutChildren, or the count and the list disagree.
  for (const auto& child : node()->children())
    if (child->activeSelf() && !child->isDestroyed() && !LayoutUtility::IgnoresLayout(*child)) ++n;
  return n;
}

void LayoutGroup::CalculateLayoutInputHorizontal() { GetLayoutChildren(rectChildren_); }

bool LayoutGroup::PollSettingsChanged() { return UpdateSnapshot(last_, Settings{padding, childAlignment}); }

void LayoutGroup::OnEnable() {
  last_ = Settings{padding, childAlignment};
  if (Scene* s = scene()) {
    LayoutSystem::Of(*s).Register(this);
    s->MarkLayoutDirty();
  }
}

void LayoutGroup::OnDisable() {
  // Drops raw child pointers that could outlive their nodes while the group is off.
  rectChildren_.clear();
  if (Scene* s = scene()) {
    if (LayoutSystem* system = LayoutSystem::Find(*s)) system->Unregister(this);
    s->MarkLayoutDirty();
  }
}

Vec2 LayoutGroup::GroupSize() const { return node()->size(); }

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  // The enum runs row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 across and
  // 7 / 3 = 2 gives 1 down.
  int index = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  // Negative when the children need more than the group has: centred children 20 too wide start 10
  // before the padding edge.
  float surplus = Get(GroupSize(), axis) - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[AxisIndex(axis)] = totalMin;
  totalPreferred_[AxisIndex(axis)] = totalPreferred;
  totalFlexible_[AxisIndex(axis)] = totalFlexible;
}

namespace {
constexpr Vec2 kTopLeft{0, 1};

void AnchorTopLeft(Node& child) {
  if (child.anchorMin() != kTopLeft || child.anchorMax() != kTopLeft) child.set_anchors(kTopLeft, kTopLeft);
}

void PlaceAlongAxis(Node& child, int axis, float pos, float size) {
  Vec2 ap = child.anchoredPosition();
  if (axis == 0) {
    float x = pos + size * child.pivot().x;
    if (ap.x != x) child.set_anchoredPosition({x, ap.y});
  } else {
    // Anchored y points up while pos counts down from the top edge: pos 10, size 40 and pivot 0.5
    // give -30.
    float y = -pos - size * (1 - child.pivot().y);
    if (ap.y != y) child.set_anchoredPosition({ap.x, y});
  }
}
}  // namespace

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) {
  AnchorTopLeft(child);
  Vec2 sd = child.sizeDelta();
  if (Get(sd, axis) != size) child.set_sizeDelta(axis == 0 ? Vec2{size, sd.y} : Vec2{sd.x, size});
  PlaceAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos) {
  // Anchors go first: with both at one point, sizeDelta is the child's size.
  AnchorTopLeft(child);
  PlaceAlongAxis(child, axis, pos, Get(child.sizeDelta(), axis));
}

}  // namespace engine
