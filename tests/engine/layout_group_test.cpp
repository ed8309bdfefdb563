// Layout groups: where the children end up, and when the layout is rebuilt.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_system.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A child's top-left corner measured from the group's top-left corner, x to the
// right and y downwards, in layout units.
Vec2 TopLeftIn(const Node* group, const Node* child) {
  // Corner 1 is used as the top-left one. The group's rectangle has y going up from its bottom
  // edge, so the distance downwards is the top edge, r.y + r.h, minus the corner's y. With a
  // rectangle at (-200, -150) of 400 x 300, a corner at (-195, 143) gives (5, 7).
  Vec2 corners[4];
  child->GetWorldCorners(corners);
  Vec2 local = group->WorldToLocal(corners[1]);
  Rect r = group->rect();
  return {local.x - r.x, r.y + r.h - local.y};
}

void ExpectAt(const Node* group, const Node* child, Vec2 expected) {
  Vec2 got = TopLeftIn(group, child);
  EXPECT_NEAR(got.x, expected.x, 1e-3f) << child->name();
  EXPECT_NEAR(got.y, expected.y, 1e-3f) << child->name();
}

class LayoutTest : public ::testing::Test {
 protected:
  // The group sits off the centre of the screen, so a mix-up between its own coordinates and its
  // parent's would show in the results.
  Node* AddGroupNode(Vec2 size) {
    Node* n = scene.CreateNode("Group");
    n->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 20}, size);
    return n;
  }
  Node* AddChild(Node* parent, const std::string& name, Vec2 size) {
    Node* c = parent->AddChild(name);
    c->set_sizeDelta(size);
    return c;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
  }
  Scene scene;
};

struct GridCase {
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  int cells[5][2];  // column and row of each child
};

// One grid goes through all eight pairs of corner and axis. The same five children are placed
// again each time, so no result may depend on where the previous case left them.
TEST_F(LayoutTest, GridStartCornerAndAxis) {
  using C = GridLayoutGroup::Corner;
  using A = GridLayoutGroup::Axis;
  // With three columns, five children need two rows. Horizontal fills a row before starting the
  // next, while Vertical fills a column of two first and leaves the fifth child alone in the last
  // one. Rows count from the top, so a lower start corner puts the first child in row 1.
  const GridCase cases[] = {
      {C::UpperLeft, A::Horizontal, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {C::UpperRight, A::Horizontal, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
      {C::LowerLeft, A::Horizontal, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
      {C::LowerRight, A::Horizontal, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}},
      {C::UpperLeft, A::Vertical, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
      {C::UpperRight, A::Vertical, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}}},
      {C::LowerLeft, A::Vertical, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}}},
      {C::LowerRight, A::Vertical, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}},
  };
  Node* g = AddGroupNode({400, 300});
  auto* grid = g->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  // The order is left, right, top, bottom: 5 units on the left and 7 at the top.
  grid->padding = {5, 0, 7, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<Node*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(AddChild(g, "C" + std::to_string(i), {30, 30}));

  for (const GridCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "corner " << static_cast<int>(c.corner) << " axis "
                                    << static_cast<int>(c.axis));
    // The fields are plain assignments with no call to announce them; the next frame has to notice
    // the change.
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    Step();
    for (int i = 0; i < 5; ++i) {
      // A column step is 100 + 10 and a row step is 50 + 20, so the cell in column 2, row 1 starts
      // at (225, 77).
      ExpectAt(g, kids[i], {5.f + 110.f * c.cells[i][0], 7.f + 70.f * c.cells[i][1]});
      // The children were made 30 x 30; the grid gives them the cell size.
      EXPECT_EQ(kids[i]->size(), (Vec2{100, 50}));
    }
  }
}

TEST_F(LayoutTest, GridFlexibleCountAndAlignment) {
  Node* g = AddGroupNode({400, 300});
  auto* grid = g->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 0};
  std::vector<Node*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(AddChild(g, "C" + std::to_string(i), {30, 30}));
  struct Case {
    ChildAlignment alignment;
    Vec2 first, fourth;
  };
  // Three cells fit in 400 (3 x 100 + 2 x 10 = 320), so the fourth starts a second row.
  const Case cases[] = {
      {ChildAlignment::UpperLeft, {0, 0}, {0, 50}},
      {ChildAlignment::UpperCenter, {40, 0}, {40, 50}},
      {ChildAlignment::LowerRight, {80, 200}, {80, 250}},
  };
  // The block of cells is 320 x 100 and leaves 80 x 200 free in the group. Centring puts half of
  // the 80 on the left, and LowerRight puts all the free room left and above. The fourth child
  // starts at the block's left edge even then, as the alignment moves the block and not each row.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    grid->childAlignment = c.alignment;
    Step();
    ExpectAt(g, kids[0], c.first);
    ExpectAt(g, kids[3], c.fourth);
  }
}

TEST_F(LayoutTest, VerticalListSpacingPaddingAndAlignment) {
  Node* g = AddGroupNode({200, 600});
  auto* list = g->AddComponent<VerticalLayoutGroup>();
  list->padding = {10, 20, 30, 0};
  list->spacing = 5;
  Node* a = AddChild(g, "A", {50, 100});
  Node* b = AddChild(g, "B", {80, 40});
  Node* c = AddChild(g, "C", {60, 60});
  b->set_pivot({0, 1});  // the pivot is kept and does not move the child's box
  Step();
  // Each child starts below the previous one plus the gap: 30, then 30 + 100 + 5 = 135, then 135 +
  // 40 + 5 = 180.
  ExpectAt(g, a, {10, 30});
  ExpectAt(g, b, {10, 135});
  ExpectAt(g, c, {10, 180});
  EXPECT_EQ(b->size(), (Vec2{80, 40})) << "no child control: sizes stay";
  // Axis 1 is the height. The sum holds the top padding and the two gaps between children, with no
  // gap after the last.
  EXPECT_FLOAT_EQ(list->LayoutPreferredSize(1), 30 + 100 + 5 + 40 + 5 + 60);

  list->childAlignment = ChildAlignment::MiddleRight;  // picked up without any call
  Step();
  // 210 of content in 570 of room below the top padding: 180 above it.
  ExpectAt(g, a, {200 - 20 - 50, 30 + 180});
  // C lies 150 below A, which is A's 100, B's 40 and two gaps of 5. Its x differs from A's because
  // each child is aligned to the right by its own width.
  ExpectAt(g, c, {200 - 20 - 60, 30 + 180 + 150});

  list->reverseArrangement = true;
  list->childAlignment = ChildAlignment::UpperLeft;
  Step();
  ExpectAt(g, c, {10, 30});
  ExpectAt(g, a, {10, 30 + 60 + 5 + 40 + 5});
}

TEST_F(LayoutTest, HorizontalListWithChildControl) {
  Node* g = AddGroupNode({400, 100});
  auto* row = g->AddComponent<HorizontalLayoutGroup>();
  row->padding = {10, 10, 5, 5};
  row->spacing = 20;
  row->childControlWidth = true;
  row->childControlHeight = true;
  row->childForceExpandHeight = true;
  // The starting size of 1 x 1 matches no expected result, so the sizes checked below must come
  // from the group.
  Node* a = AddChild(g, "A", {1, 1});
  Node* b = AddChild(g, "B", {1, 1});
  auto* ea = a->AddComponent<LayoutElement>();
  ea->minWidth = 50;
  ea->preferredWidth = 100;
  auto* eb = b->AddComponent<LayoutElement>();
  eb->minWidth = 50;
  eb->preferredWidth = 100;
  eb->flexibleWidth = 1;

  struct Case {
    float width, a, b;
  };
  // Padding and gap take 40: room beyond both preferred widths goes to the
  // flexible child; between the minimums and the preferred widths both grow
  // alike; below the minimums they stay at their minimums.
  const Case cases[] = {{340, 100, 200}, {190, 75, 75}, {100, 50, 50}};
  // Width 340 leaves 300 for the children: both get their preferred 100 and B takes the spare 100.
  // Width 190 leaves 150, halfway between the minimums' 100 and the preferred 200, so each gets
  // 75. Width 100 leaves only 60, and the children run past the group at 50 each.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    g->SetSize({c.width, 100});
    Step();
    EXPECT_NEAR(a->size().x, c.a, 1e-3f);
    EXPECT_NEAR(b->size().x, c.b, 1e-3f);
    EXPECT_NEAR(a->size().y, 90, 1e-3f) << "forced to the inner height";
    ExpectAt(g, a, {10, 5});
    ExpectAt(g, b, {10 + c.a + 20, 5});
  }
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenAreLeftAlone) {
  Node* g = AddGroupNode({200, 600});
  g->AddComponent<VerticalLayoutGroup>();
  Node* a = AddChild(g, "A", {50, 100});
  Node* hidden = AddChild(g, "Hidden", {50, 100});
  Node* marker = AddChild(g, "Marker", {20, 20});
  Node* c = AddChild(g, "C", {50, 100});
  hidden->SetActive(false);
  marker->AddComponent<LayoutElement>()->ignoreLayout = true;
  marker->set_anchoredPosition({33, 44});
  Step();
  // Neither the inactive child nor the ignored one takes a place, so C follows directly after A's
  // 100 units.
  ExpectAt(g, c, {0, 100});
  EXPECT_EQ(marker->anchoredPosition(), (Vec2{33, 44}));
  EXPECT_EQ(marker->anchorMin(), (Vec2{0.5f, 0.5f}));

  hidden->SetActive(true);
  Step();
  // Once active, the hidden child takes its place in tree order between A and C and pushes C down
  // by 100.
  ExpectAt(g, c, {0, 200});
  ExpectAt(g, a, {0, 0});
}

TEST_F(LayoutTest, RebuildsOnlyWhenSomethingChanged) {
  Node* g = AddGroupNode({200, 600});
  auto* list = g->AddComponent<VerticalLayoutGroup>();
  Node* a = AddChild(g, "A", {50, 100});
  // This node is outside the group, so its movement must not mark the group's layout as changed.
  Node* flying = scene.CreateNode("Flying");  // moved every frame, as a tween would
  Step(2);
  LayoutSystem* system = LayoutSystem::Find(scene);
  ASSERT_NE(system, nullptr);
  // The count is compared with this starting value, since the first frames may rebuild any number
  // of times.
  const auto settled = system->rebuildCount();
  for (int i = 0; i < 5; ++i) {
    flying->set_anchoredPosition({10.f * i, 0});
    Step();
    EXPECT_EQ(flying->anchoredPosition(), (Vec2{10.f * i, 0}));
  }
  EXPECT_EQ(system->rebuildCount(), settled) << "a settled layout and moving nodes cost no rebuild";

  Node* b = AddChild(g, "B", {50, 100});
  Step();
  ExpectAt(g, b, {0, 100});
  list->spacing = 10;
  Step();
  ExpectAt(g, b, {0, 110});
  // The new element has no values set. The frame after it lets any rebuild it causes finish before
  // the count is taken again.
  a->AddComponent<LayoutElement>();
  Step();
  const auto afterChanges = system->rebuildCount();
  Step(3);
  EXPECT_EQ(system->rebuildCount(), afterChanges);
}

TEST_F(LayoutTest, ForcedRebuildPlacesAtOnce) {
  Node* g = AddGroupNode({200, 600});
  g->AddComponent<VerticalLayoutGroup>()->spacing = 7;
  Step();
  AddChild(g, "A", {50, 100});
  Node* b = AddChild(g, "B", {50, 100});
  // No frame runs after the children are added, so their places can only come from this call. B
  // lands at A's height plus the gap, 100 + 7.
  LayoutRebuilder::ForceRebuildLayoutImmediate(g);
  ExpectAt(g, b, {0, 107});
}

// A column whose gap after a card depends on the card, as a tableau column's
// face-down and face-up cards do.
class Column : public VerticalLayoutGroup {
 protected:
  // The value takes the place of the common spacing after this child. It is negative, so the next
  // card overlaps this one: of a card 147 high, 23.5 stays visible after a "Down" card and 47
  // after another.
  float SpacingAfter(const Node& child, int) const override {
    return child.name().starts_with("Down") ? -123.5f : -100.f;
  }
};

TEST_F(LayoutTest, NestedGridOfColumnsWithPerChildSpacing) {
  Node* g = AddGroupNode({400, 700});
  Node* first = AddChild(g, "T0", {10, 10});
  Node* second = AddChild(g, "T1", {10, 10});
  // The columns come first, so nothing depends on the order groups appear in.
  first->AddComponent<Column>();
  second->AddComponent<Column>()->childAlignment = ChildAlignment::UpperCenter;
  auto* grid = g->AddComponent<GridLayoutGroup>();
  grid->cellSize = {120, 600};
  grid->spacing = {20, 0};
  std::vector<Node*> cards;
  for (const char* name : {"Down1", "Down2", "Up1", "Up2"}) cards.push_back(AddChild(second, name, {100, 147}));
  Step();
  // The grid sizes the column before the column centres its cards in it.
  ExpectAt(second, cards[0], {10, 0});
  // The tops add up from the visible strips: 147 - 123.5 = 23.5, twice that is 47, and the first
  // "Up" card adds 47 more for 94.
  ExpectAt(second, cards[1], {10, 23.5f});
  ExpectAt(second, cards[2], {10, 47});
  ExpectAt(second, cards[3], {10, 94});
  // The second column starts after one cell and one gap, 120 + 20, and a card 100 wide is centred
  // with 10 on each side.
  ExpectAt(g, cards[3], {140 + 10, 94});
  // The last card counts in full, because the negative gap after it is not applied.
  EXPECT_FLOAT_EQ(second->GetComponent<Column>()->LayoutPreferredSize(1), 94 + 147);
}

}  // namespace
}  // namespace engine
