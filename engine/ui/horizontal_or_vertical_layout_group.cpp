/*
 * Measures a line of children, then gives each its place and size. CalcAlongAxis reduces the
 * children's sizes to three totals, sums on the main axis and maxima on the other, and stores them
 * in the base class. SetChildrenAlongAxis reads those totals back to share out the group's actual
 * size, so for an axis it must run after CalcAlongAxis, over the same rectChildren_. GetChildSizes
 * gives both the same figures.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/layout_utility.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Settings HorizontalOrVerticalLayoutGroup::Current() const {
  return {spacing, childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
          reverseArrangement};
}

bool HorizontalOrVerticalLayoutGroup::PollSettingsChanged() {
  // The base result is held in a variable so that both snapshots are refreshed on each call.
  bool base = LayoutGroup::PollSettingsChanged();
  return UpdateSnapshot(last_, Current()) || base;
}

float HorizontalOrVerticalLayoutGroup::SpacingAfter(const Node&, int) const { return spacing; }

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const Node& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    min = Get(child.sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Also applies to a child that keeps its own size: its slot grows, and the child is aligned
  // inside it.
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // True on the cross axis: a row (isVertical false) on axis 1, or a column on axis 0.
  const bool alongOtherAxis = isVertical != (axis == 1);

  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  const int count = static_cast<int>(rectChildren_.size());
  for (int i = 0; i < count; ++i) {
    const int index = reverseArrangement ? count - 1 - i : i;
    const Node& child = *rectChildren_[static_cast<std::size_t>(index)];
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      const float gap = i + 1 < count ? SpacingAfter(child, index) : 0;
      totalMin += min + gap;
      totalPreferred += preferred + gap;
      totalFlexible += flexible;
    }
  }
  // Keeps the preferred total from falling below the minimum, so the divisor of minMaxLerp is
  // never negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = Get(GroupSize(), axis);
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
  const int count = static_cast<int>(rectChildren_.size());

  if (alongOtherAxis) {
    for (Node* child : rectChildren_) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // The inner max keeps the upper bound at or above min, as std::clamp requires. With size
      // 100, inner size 80, min 20 and preferred 50 a child gets 50, or 80 if it is flexible; with
      // min 120 it gets 120 and overflows.
      const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      const float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        const float offsetInCell = (required - Get(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Without flexible children the line moves as a block by the alignment; the padding is taken
    // off because GetStartOffset adds it again. Otherwise a size of 300, 200 preferred and 2
    // flexible give 50 per flexible unit.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // 0 gives minimum sizes, 1 preferred ones. Totals of 100 and 200 in a group of 150 give 0.5, so
  // a child between 20 and 60 gets 40. Equal totals stay at 0, which avoids dividing by zero.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

  for (int i = 0; i < count; ++i) {
    const int index = reverseArrangement ? count - 1 - i : i;
    Node& child = *rectChildren_[static_cast<std::size_t>(index)];
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - Get(child.sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    pos += childSize + SpacingAfter(child, index);
  }
}

}  // namespace engine
