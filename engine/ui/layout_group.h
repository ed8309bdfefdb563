#pragma once
// Base of the layout groups. A group places its active children that do not
// ignore layout inside its own rectangle, minus the padding: each such child
// gets both anchors at the group's top-left corner, keeps its pivot, and gets
// an anchored position (and, where the group controls it, a size). Other
// children and every node outside a group are never touched, so tweens on
// them are safe.
//
// The layout system rebuilds all groups at the end of a frame in which the
// tree changed shape (the scene's layout version moved) or a group's or layout
// element's settings changed: first every group computes its wanted size from
// its children (deepest first), then sets its children's widths (outermost
// first), then the same for heights. Writes happen only where a value differs,
// so a rebuild that changes nothing costs no further rebuild.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout_size_provider.h"

namespace engine {

class Node;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Where children sit when they need less room than the group has.
enum class ChildAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public Component, public LayoutSizeProvider {
 public:
  RectOffset padding;
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  // The four passes of a rebuild. The base of the horizontal input pass
  // gathers the children to lay out; overrides must call it first.
  virtual void CalculateLayoutInputHorizontal();
  virtual void CalculateLayoutInputVertical() = 0;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  float LayoutMinSize(int axis) const override { return totalMin_[AxisIndex(axis)]; }
  float LayoutPreferredSize(int axis) const override { return totalPreferred_[AxisIndex(axis)]; }
  float LayoutFlexibleSize(int axis) const override { return totalFlexible_[AxisIndex(axis)]; }
  int LayoutPriority() const override { return 0; }

  // The children this group lays out, as the tree is now.
  void GetLayoutChildren(std::vector<Node*>& out) const;
  int LayoutChildCount() const;

  // Whether a setting changed since the last call (for the layout system).
  virtual bool PollSettingsChanged();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  static std::size_t AxisIndex(int axis) { return axis == 0 ? 0 : 1; }
  static float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

  // Offset from the top-left corner of the first child along the axis when the
  // children need requiredSpaceWithoutPadding, after padding and alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[AxisIndex(axis)]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[AxisIndex(axis)]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[AxisIndex(axis)]; }
  // Places a child at pos from the group's top (or left) edge, with a size
  // (or its own size along that axis).
  static void SetChildAlongAxis(Node& child, int axis, float pos, float size);
  static void SetChildAlongAxis(Node& child, int axis, float pos);
  Vec2 GroupSize() const;

  // The children gathered in the last horizontal input pass; valid during a rebuild.
  std::vector<Node*> rectChildren_;

 private:
  struct Settings {
    RectOffset padding;
    ChildAlignment childAlignment;
    bool operator==(const Settings&) const = default;
  };
  Settings last_{};
  std::array<float, 2> totalMin_{};
  std::array<float, 2> totalPreferred_{};
  std::array<float, 2> totalFlexible_{};
};

// Stores now into last and reports whether it differed.
template <class T>
bool UpdateSnapshot(T& last, const T& now) {
  if (last == now) return false;
  last = now;
  return true;
}

}  // namespace engine
