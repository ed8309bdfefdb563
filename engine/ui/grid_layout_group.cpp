/*
 * Lays out children in a grid of equal cells. Two passes report the space needed, then
 * SetLayoutHorizontal sets the children's sizes and SetLayoutVertical places them on both axes.
 * With no fixed row or column count, the vertical input depends on the group's current width, so
 * the width must be settled before it runs.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

GridLayoutGroup::Settings GridLayoutGroup::Current() const {
  return {cellSize, spacing, startCorner, startAxis, constraint, constraintCount};
}

bool GridLayoutGroup::PollSettingsChanged() {
  bool base = LayoutGroup::PollSettingsChanged();
  // UpdateSnapshot stands on the left so that a true base cannot short-circuit it and leave last_
  // out of date.
  return UpdateSnapshot(last_, Current()) || base;
}

namespace {
// Rounds up: 7 children in rows of 3 need 2 + 1 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : a; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren_.size());
  const int fixed = std::max(1, constraintCount);
  int minColumns = 1, preferredColumns = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = fixed;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, fixed);
  } else {
    // Prefers a roughly square grid: 10 children give ceil(3.16) = 4 columns, while the minimum
    // stays at 1.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // Each column brings its own gap and the surplus one is taken off again: 3 columns of 100 with
  // spacing 10 need 330 - 10 = 320 plus padding.
  SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren_.size());
  const int fixed = std::max(1, constraintCount);
  int minRows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, fixed);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = fixed;
  } else {
    const float width = GroupSize().x;
    // Adding one spacing makes up for the last column having no gap: a width of 320 gives 330 /
    // 110 = 3 columns. The 0.001 keeps float rounding from losing a column that fits exactly.
    const int perRow = std::max(
        1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = CeilDiv(count, perRow);
  }
  const float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Sizes only: the cells' places depend on the height, set in the vertical pass.
  constexpr Vec2 kTopLeft{0, 1};
  for (Node* child : rectChildren_) {
    if (child->anchorMin() != kTopLeft || child->anchorMax() != kTopLeft) child->set_anchors(kTopLeft, kTopLeft);
    if (child->sizeDelta() != cellSize) child->set_sizeDelta(cellSize);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  const int count = static_cast<int>(rectChildren_.size());
  if (count == 0) return;
  const Vec2 size = GroupSize();
  const int fixed = std::max(1, constraintCount);

  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = fixed;
    cellCountY = CeilDiv(count, cellCountX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = fixed;
    cellCountX = CeilDiv(count, cellCountY);
  } else {
    auto fit = [](float room, float cell, float gap) {
      // Cells that take no room fit without limit, and this avoids dividing by zero; the clamps
      // below bring the count back down.
      if (cell + gap <= 0) return INT_MAX;
      return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    cellCountX = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
    cellCountY = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
  }

  // Splits the corner into two flags, one per axis: a value of 3 gives 1 and 1, which mirrors both
  // x and y below.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only cells in use count towards alignment: 5 children with room for 4 by 3 occupy 4 columns
    // and clamp(3, 1, 2) = 2 rows.
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
  }

  const Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                      actualY * cellSize.y + (actualY - 1) * spacing.y};
  const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

  for (int i = 0; i < count; ++i) {
    int x, y;
    // Child 5 with 4 cells per row lands at x 1, y 1; filling columns of 3 instead, it lands at x
    // 1, y 2.
    if (startAxis == Axis::Horizontal) {
      x = i % cellsPerMainAxis;
      y = i / cellsPerMainAxis;
    } else {
      x = i / cellsPerMainAxis;
      y = i % cellsPerMainAxis;
    }
    // Mirrors within the columns in use: with 4 of them, x 1 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    Node& child = *rectChildren_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine
