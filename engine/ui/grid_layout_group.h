#pragma once
// Children in cells of one size, filled row by row (startAxis Horizontal) or
// column by column (Vertical), beginning at startCorner. The grid sets every
// child's size to cellSize. With a Flexible constraint as many columns (or
// rows, for Vertical) fit the group's inner width (height) as there is room
// for; a fixed count fixes them. The block of used cells is placed by the
// child alignment.
#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  bool PollSettingsChanged() override;

 private:
  struct Settings {
    Vec2 cellSize, spacing;
    Corner startCorner;
    Axis startAxis;
    Constraint constraint;
    int constraintCount;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;
  Settings last_{};
};

}  // namespace engine
