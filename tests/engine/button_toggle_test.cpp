// Buttons and toggles driven by taps at their screen points.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "input_fixture.h"

namespace engine::testing {
namespace {

// A button with a label on top of it, inside a panel that fills its parent. Tests can tap either
// the button or the label, and can switch things off at the button or at the panel above it.
class ButtonTest : public InputFixture {
 protected:
  ButtonTest() {
    panel = scene.CreateNode("Panel");
    panel->StretchToParent();
    node = AddBox("Ok", {0, 0}, {200, 80}, panel);
    label = AddBox("Label", {0, 0}, {150, 40}, node);
    button = node->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    // Lets the new nodes go through one frame before the first tap.
    Step();
  }
  Node* panel;
  Node* node;
  Node* label;
  Button* button;
  int clicks = 0;
};

TEST_F(ButtonTest, TapRunsListenersOnlyWhenInteractable) {
  Tap(At(label));  // the label child takes the hit; the button above it gets the tap
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  Tap(At(node));
  EXPECT_EQ(clicks, 1);
  // Turned on again, so that the group is the only thing that can stop the next tap.
  button->interactable = true;

  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap(At(node));
  EXPECT_EQ(clicks, 1) << "a non-interactable opacity group above switches the button off";
  group->interactable = true;

  // Released outside the button: no click.
  events->dragThreshold = 1000;
  // The move of 300 stays under the raised threshold of 1000, so no drag starts. The point lies
  // outside the button, whose right edge is 100 from its centre, and that alone must prevent the
  // click.
  DragTo(At(node), At(node, {300, 0}), 1);
  EXPECT_EQ(clicks, 1);

  // The button must still work after a press that was released elsewhere.
  Tap(At(node));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ListenersMayRemoveThemselvesAndThrow) {
  // Drops the fixture's own listener, so clicks is raised only by the one added below.
  button->onClick.RemoveAllListeners();
  int second = 0;
  button->onClick.AddListener([this] {
    ++clicks;
    // Empties the list while it is being run through, so the event must cope with losing its
    // listeners in the middle of a call.
    button->onClick.RemoveAllListeners();
    throw std::runtime_error("listener failed");
  });
  button->onClick.AddListener([&] { ++second; });
  LogCapture capture;
  Tap(At(node));
  // No listener is left by now, so both counters stay at 1.
  Tap(At(node));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(second, 1) << "the other listener of the same click still runs";
  EXPECT_TRUE(capture.Contains("Exception in a listener: listener failed", LogLevel::Error));
}

TEST_F(ButtonTest, TintFollowsPressedAndDisabledStates) {
  Box* graphic = node->GetComponent<Box>();
  // The tint is multiplied with the graphic's own colour. A green of 0.5 makes that visible, where
  // a plain white graphic would not.
  graphic->color = {1, 0.5f, 0, 1};
  Step();
  EXPECT_EQ(graphic->color, (Color{1, 0.5f, 0, 1}));

  events->PointerDown(At(node));
  Step();
  const Color pressed = button->colors.pressedColor;
  EXPECT_NEAR(graphic->color.r, pressed.r, 1e-5f);
  EXPECT_NEAR(graphic->color.g, 0.5f * pressed.g, 1e-5f);
  events->PointerUp(At(node));
  Step();
  // An exact match: the original colour must come back, not one worked out from the tinted value.
  EXPECT_EQ(graphic->color, (Color{1, 0.5f, 0, 1}));

  button->interactable = false;
  Step();
  // The graphic's own alpha is 1, so the product is simply the alpha of the disabled colour.
  EXPECT_NEAR(graphic->color.a, button->colors.disabledColor.a, 1e-5f);
  button->interactable = true;
  Step();
  EXPECT_EQ(graphic->color, (Color{1, 0.5f, 0, 1}));
}

// Three tabs in one group, each with a checkmark as its graphic. Every change is logged as the
// tab's index with + or -, so tests can check the order of notices as well as the states.
class ToggleTest : public InputFixture {
 protected:
  ToggleTest() {
    Node* bar = scene.CreateNode("Tabs");
    bar->StretchToParent();
    group = bar->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      // Centres at -200, 0 and 200 with a width of 150, so the tabs do not overlap.
      Node* n = AddBox("Tab" + std::to_string(i), {-200.f + 200.f * i, 0}, {150, 60}, bar);
      Node* check = AddBox("Checkmark", {0, 0}, {40, 40}, n);
      // The mark lies over the middle of the tab, where taps land, and must not take the hit.
      check->GetComponent<Box>()->raycastTarget = false;
      auto* t = n->AddComponent<Toggle>();
      t->graphic = check->GetComponent<Box>();
      t->SetGroup(group);
      // The index is captured by copy because the loop variable is gone when the listener runs.
      t->onValueChanged.AddListener([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles.push_back(t);
    }
    Step();
  }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (Toggle* t : toggles) out.push_back(t->isOn());
    return out;
  }
  void TapTab(int i) { Tap(At(toggles[static_cast<std::size_t>(i)]->node())); }

  ToggleGroup* group;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "a group that may not be all off starts one";
  EXPECT_TRUE(toggles[0]->graphic->enabled());
  EXPECT_FALSE(toggles[1]->graphic->enabled()) << "the checkmark of a toggle that starts off is hidden";
  // Setting up may already have logged changes, so the log is emptied before the part under test.
  changes.clear();

  TapTab(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  EXPECT_TRUE(toggles[2]->graphic->enabled());
  EXPECT_FALSE(toggles[0]->graphic->enabled());

  changes.clear();
  TapTab(2);  // the one that is on cannot be tapped off
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(changes.empty());

  // The same tap that was refused above now turns the last toggle off.
  group->allowSwitchOff = true;
  TapTab(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
  EXPECT_FALSE(toggles[2]->graphic->enabled());
}

TEST_F(ToggleTest, SetWithoutNotifyAndInteractable) {
  changes.clear();
  toggles[1]->SetIsOnWithoutNotify(true);
  // The group still switches toggle 0 off, and that change is silent too.
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(changes.empty());

  // Toggle 0 is off at this point, so a tap that got through would turn it on.
  toggles[0]->interactable = false;
  TapTab(0);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));

  toggles[0]->set_isOn(true);  // code may still switch it
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(changes, (std::vector<std::string>{"1-", "0+"}));
}

TEST_F(ToggleTest, ToggleWithoutGroupFlips) {
  // Toggle 1 is off when it leaves the group, so the first tap turns it on and the second off.
  toggles[1]->SetGroup(nullptr);
  changes.clear();
  TapTab(1);
  TapTab(1);
  EXPECT_EQ(changes, (std::vector<std::string>{"1+", "1-"}));
  EXPECT_TRUE(toggles[0]->isOn()) << "a toggle outside the group does not touch it";
}

}  // namespace
}  // namespace engine::testing
