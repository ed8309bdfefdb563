// Which graphic a pointer hits: the one drawn last comes first, and hit
// switches, opacity groups and inactive nodes take graphics out.
#include "engine/input/raycaster.h"

#include "engine/ui/canvas_group.h"
#include "input_fixture.h"

namespace engine::testing {
namespace {

class RaycastTest : public InputFixture {
 protected:
  std::vector<std::string> HitNames(Vec2 p) {
    std::vector<std::string> names;
    for (const RaycastResult& r : Raycaster::RaycastAll(scene, p)) names.push_back(r.node->name());
    return names;
  }
};

TEST_F(RaycastTest, TopmostFirstInDrawOrder) {
  Node* back = AddBox("Back", {0, 0}, {300, 300});
  Node* child = AddBox("Child", {0, 0}, {100, 100}, back);
  AddBox("Front", {50, 0}, {200, 200});
  AddBox("Elsewhere", {300, 300}, {50, 50});
  // Later siblings draw over earlier ones, children over their parent.
  EXPECT_EQ(HitNames(At(child)), (std::vector<std::string>{"Front", "Child", "Back"}));
  EXPECT_EQ(Raycaster::Raycast(scene, At(child)).node->name(), "Front");
  // Just outside Front's left edge (layout x -50, 2 px per unit).
  EXPECT_EQ(HitNames(At(child, {-102, 0})), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(HitNames({5, 5}).empty());
  EXPECT_FALSE(Raycaster::Raycast(scene, {5, 5}).isValid());

  back->SetAsLastSibling();  // now Back and its child draw on top
  EXPECT_EQ(HitNames(At(child)), (std::vector<std::string>{"Child", "Back", "Front"}));
}

TEST_F(RaycastTest, SwitchesThatRemoveGraphics) {
  Node* bottom = AddBox("Bottom", {0, 0}, {200, 200});
  Node* top = AddBox("Top", {0, 0}, {200, 200});
  const Vec2 p = At(bottom);

  top->GetComponent<Box>()->raycastTarget = false;
  EXPECT_EQ(HitNames(p), (std::vector<std::string>{"Bottom"}));
  top->GetComponent<Box>()->raycastTarget = true;

  top->GetComponent<Box>()->set_enabled(false);
  EXPECT_EQ(HitNames(p), (std::vector<std::string>{"Bottom"}));
  top->GetComponent<Box>()->set_enabled(true);

  top->SetActive(false);
  EXPECT_EQ(HitNames(p), (std::vector<std::string>{"Bottom"}));
  top->SetActive(true);

  // A transparent graphic still takes hits.
  top->GetComponent<Box>()->color.a = 0;
  EXPECT_EQ(HitNames(p), (std::vector<std::string>{"Top", "Bottom"}));
}

TEST_F(RaycastTest, InactiveParentHidesItsSubtree) {
  Node* panel = scene.CreateNode("Panel");
  panel->StretchToParent();
  Node* inner = AddBox("Inner", {0, 0}, {100, 100}, panel);
  panel->SetActive(false);
  EXPECT_TRUE(HitNames(At(inner)).empty());
}

TEST_F(RaycastTest, OpacityGroupThatBlocksRaycasts) {
  Node* under = AddBox("Under", {0, 0}, {400, 400});
  Node* popup = AddBox("Popup", {0, 0}, {300, 300});
  Node* button = AddBox("Button", {0, 0}, {100, 100}, popup);
  Node* badge = AddBox("Badge", {0, 0}, {50, 50}, button);
  auto* group = popup->AddComponent<CanvasGroup>();
  const Vec2 p = At(under);

  group->blocksRaycasts = false;  // the group's own node and everything below it
  EXPECT_EQ(HitNames(p), (std::vector<std::string>{"Under"}));

  // A group that ignores its parents lets its own subtree take hits again.
  auto* own = badge->AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(HitNames(p), (std::vector<std::string>{"Badge", "Under"}));

  group->set_enabled(false);  // a disabled group has no effect
  EXPECT_EQ(HitNames(p), (std::vector<std::string>{"Badge", "Button", "Popup", "Under"}));
}

TEST_F(RaycastTest, FollowsRotationAndScale) {
  Node* bar = AddBox("Bar", {0, 0}, {200, 20});
  bar->set_localEulerAngles({0, 0, 90});  // now 20 wide and 200 tall
  EXPECT_EQ(HitNames(At(bar, {0, 150})), (std::vector<std::string>{"Bar"}));
  EXPECT_TRUE(HitNames(At(bar, {150, 0})).empty());
  bar->set_localScale({1, 0.25f, 1});  // 5 wide, 200 tall
  EXPECT_TRUE(HitNames(At(bar, {8, 0})).empty());
}

}  // namespace
}  // namespace engine::testing
