#pragma once
// Shared part of the horizontal and vertical list layouts: children one after
// another along the main axis with spacing between them, and each placed in
// the full cross extent by the child alignment.
//
// With childControl on an axis the group sets the children's sizes on it,
// from their minimum, preferred and flexible sizes: between the minimum and
// the preferred sizes as room allows, and any room beyond the preferred sizes
// shared by flexible size. Without it each child keeps its own size and only
// moves. childForceExpand makes every child at least 1 flexible.
#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  // Lay the children out from the last to the first.
  bool reverseArrangement = false;

  bool PollSettingsChanged() override;

 protected:
  // Spacing after the child at this index of the laid-out children (not
  // applied after the last one). Lists whose gaps depend on the child override it.
  virtual float SpacingAfter(const Node& child, int index) const;

  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const Node& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;

  struct Settings {
    float spacing;
    bool controlWidth, controlHeight, expandWidth, expandHeight, reverse;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;
  Settings last_{};
};

}  // namespace engine
