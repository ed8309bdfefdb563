// The pointer sequence as a player produces it: press, drag, drop and tap,
// injected at screen points and compared with the expected list of events.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "input_fixture.h"

namespace engine::testing {
namespace {

// A draggable card: follows the pointer and switches its hits off while lifted,
// so the release finds what lies below it.
class DragCard : public Recorder {
 public:
  using Recorder::Recorder;
  // The offset is taken from the press point, not from the current pointer, so the distance
  // travelled before the drag began is made up on the first OnDrag. A press 10 pixels right of the
  // node's position gives an x offset of -10, and the card keeps that distance.
  void OnBeginDrag(PointerEventData& e) override {
    Recorder::OnBeginDrag(e);
    node()->GetComponent<Box>()->raycastTarget = false;
    offset = node()->position().xy() - e.pressPosition;
  }
  void OnDrag(PointerEventData& e) override {
    Recorder::OnDrag(e);
    // Sets an absolute position from the pointer instead of adding up deltas, so merged moves
    // cannot make the card drift.
    node()->set_position({e.position + offset, 0});
  }
  void OnEndDrag(PointerEventData& e) override {
    Recorder::OnEndDrag(e);
    // The drop target has already been looked up by now, as drop comes before end. Without this
    // line the card could not be pressed again.
    node()->GetComponent<Box>()->raycastTarget = true;
  }
  // Valid only once OnBeginDrag has set it; OnDrag relies on that order.
  Vec2 offset;
};

class PointerSequenceTest : public InputFixture {
 protected:
  // Creation order is draw order: Table comes first and lies under everything, Card comes last and
  // lies on top. Recorders share one log, so the order of events between nodes can be compared
  // too.
  PointerSequenceTest() {
    table = AddBox("Table", {0, 0}, {720, 1280});
    table->AddComponent<Recorder>(&log);
    pileA = AddBox("PileA", {0, 300}, {150, 200});
    pileA->AddComponent<Recorder>(&log);
    pileB = AddBox("PileB", {200, 0}, {150, 200});
    pileB->AddComponent<Recorder>(&log);
    helper = AddBox("Helper", {0, -150}, {150, 100}, pileB);  // a drop area without its own handler
    card = AddBox("Card", {-200, 0}, {100, 147});
    card->AddComponent<DragCard>(&log);
  }
  Node* table;
  Node* pileA;
  Node* pileB;
  Node* helper;
  Node* card;
};

TEST_F(PointerSequenceTest, DragAndDropSequence) {
  // The release finds PileB only because the card, which sits under the pointer, has its hits
  // switched off during the drag.
  DragTo(At(card), At(pileB), 3);
  const EventLog expected = {
      "Card:down", "Card:init",                 // press
      "Card:begin", "Card:drag",                // the first move is past the threshold
      "Card:drag", "Card:drag",                 // one per further move
      "Card:up", "PileB:drop(Card)", "Card:end",  // release: drop before the end of the drag
  };
  EXPECT_EQ(log, expected);
  EXPECT_NEAR(card->position().x, At(pileB).x, 1e-3f) << "the card followed the pointer";
  EXPECT_TRUE(card->GetComponent<Box>()->raycastTarget);
}

TEST_F(PointerSequenceTest, MovesWithinOneFrameMakeOneDragStep) {
  const Vec2 start = At(card);
  events->PointerDown(start);
  Step();
  // Pointer calls are queued until Step, which merges the three moves into one. The delta is
  // therefore the full 90 pixels since the last frame, not the last 30.
  for (float dx : {30.f, 60.f, 90.f}) events->PointerMove(start + Vec2{dx, 0});
  Step();
  EXPECT_EQ(log, (EventLog{"Card:down", "Card:init", "Card:begin", "Card:drag"}));
  EXPECT_EQ(events->pointerEventData().delta, (Vec2{90, 0}));
  EXPECT_NEAR(card->position().x, start.x + 90, 1e-3f);
}

TEST_F(PointerSequenceTest, DropGoesToWhatLiesUnderTheReleasePoint) {
  struct Case {
    const char* name;
    Node* target;
    Vec2 offsetPixels;
    const char* drop;
  };
  // Helper has no handler, so its drop goes up to its parent PileB. PileB is 200 units tall, which
  // at two pixels per unit reaches 200 pixels from its centre; 250 pixels clears it on the side
  // away from Helper and leaves only Table.
  const Case cases[] = {
      {"on a pile", pileB, {}, "PileB:drop(Card)"},
      {"on a pile's child area", helper, {}, "PileB:drop(Card)"},
      {"past a pile, on the table", pileB, {0, 250}, "Table:drop(Card)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 start = At(card);
    log.clear();
    // The path crosses PileA on the way; only the release point counts.
    events->PointerDown(start);
    Step();
    events->PointerMove(At(pileA));
    Step();
    events->PointerMove(At(c.target, c.offsetPixels));
    Step();
    events->PointerUp(At(c.target, c.offsetPixels));
    Step();
    // Must stop the test here, as size() - 2 would wrap around on a log with fewer than two
    // entries.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], c.drop);
    EXPECT_EQ(log.back(), "Card:end");
    // Puts the card back so the next case starts from the same place.
    card->set_position({start, 0});
  }
}

TEST_F(PointerSequenceTest, TapOrDragByDistanceFromThePress) {
  // Two pixels per layout unit: the 10-unit threshold is 20 pixels.
  ASSERT_FLOAT_EQ(events->DragThresholdPixels(), 20);
  struct Case {
    float movePixels;
    bool drags;
  };
  // 19.5 and 20 pin the limit: a move of exactly the threshold already counts as a drag.
  const Case cases[] = {{0, false}, {12, false}, {19.5f, false}, {20, true}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movePixels);
    Vec2 p = At(card);
    log.clear();
    events->PointerDown(p);
    Step();
    // The factors 0.6 and 0.8 form a unit vector, so the move is movePixels long on a slant. For
    // 20 it is (12, 16): neither axis reaches 20, but the straight distance does.
    events->PointerMove(p + Vec2{c.movePixels * 0.6f, c.movePixels * 0.8f});
    Step();
    events->PointerUp(p + Vec2{c.movePixels * 0.6f, c.movePixels * 0.8f});
    Step();
    const bool clicked = std::count(log.begin(), log.end(), "Card:click") == 1;
    const bool dragged = std::count(log.begin(), log.end(), "Card:begin") == 1;
    EXPECT_EQ(dragged, c.drags);
    EXPECT_EQ(clicked, !c.drags) << "a drag is never also a tap";
    card->set_position({p, 0});
  }
}

TEST_F(PointerSequenceTest, TapNeedsTheReleaseOnTheSameHandler) {
  Tap(At(pileA));
  EXPECT_EQ(log, (EventLog{"PileA:down", "PileA:init", "PileA:up", "PileA:click"}));

  // Pressed on one pile and released on another, without moving far enough to drag.
  log.clear();
  // 1000 units is far more than the roughly 361 units between the piles, so the gesture stays a
  // press. The up event still goes to the pressed pile, but the click is left out.
  events->dragThreshold = 1000;
  DragTo(At(pileA), At(pileB), 1);
  EXPECT_EQ(log, (EventLog{"PileA:down", "PileA:init", "PileA:up"}));
}

TEST_F(PointerSequenceTest, EventsBubbleToTheNearestHandler) {
  Node* label = AddBox("Label", {0, 0}, {50, 20}, card);  // no handler of its own
  Tap(At(label));
  EXPECT_EQ(log, (EventLog{"Card:down", "Card:init", "Card:up", "Card:click"}));
  // The event data keeps the node that was really hit, even though its parent handled the tap.
  EXPECT_EQ(events->pointerEventData().pointerCurrentRaycast.node.get(), label);
}

TEST_F(PointerSequenceTest, HandlerDestroyedMidDrag) {
  events->PointerDown(At(card));
  Step();
  // 100 pixels is past the 20-pixel threshold, so the drag is under way when the card goes.
  events->PointerMove(At(card, {100, 0}));
  Step();
  card->Destroy();
  Step();
  // Cleared after the Step that removes the card, so the check below covers only the later move
  // and the release over PileB.
  log.clear();
  events->PointerMove(At(pileB));
  Step();
  events->PointerUp(At(pileB));
  Step();
  EXPECT_TRUE(log.empty()) << "a gone card gets no events and nothing is dropped";
  // The next gesture works as usual.
  Tap(At(pileA));
  EXPECT_EQ(log, (EventLog{"PileA:down", "PileA:init", "PileA:up", "PileA:click"}));
}

TEST_F(PointerSequenceTest, PauseDropsTheGesture) {
  events->PointerDown(At(card));
  Step();
  events->PointerMove(At(pileB));
  Step();
  scene.SendApplicationPause(true);
  // Clearing after the pause leaves events sent by the pause itself unchecked; the test is about
  // the late release, which must find no press to finish.
  log.clear();
  events->PointerUp(At(pileB));
  Step();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(events->isPointerDown());
}

TEST_F(PointerSequenceTest, PressAndReleaseInOneFrameReachPollingOnSeparateFrames) {
  // Both calls are queued before one Step. The release is held back a frame, otherwise polling
  // code would see down and up together or miss the press.
  events->PointerDown(At(pileA));
  events->PointerUp(At(pileA));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(log, (EventLog{"PileA:down", "PileA:init"}));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(log.back(), "PileA:click");
  // An ended touch stays readable for one frame and is gone in the next.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerSequenceTest, PolledPointerAndTouchPhases) {
  const Vec2 p = At(table);
  events->PointerDown(p);
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // A frame without input: the down flag lasts one frame only, and the touch goes from Began to
  // Stationary.
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  events->PointerMove(p + Vec2{6, 8});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{6, 8}));
  EXPECT_EQ(Input::mousePosition(), (p + Vec2{6, 8}));
  events->PointerUp(p + Vec2{6, 8});
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(PointerSequenceTest, KeysFromThePlatform) {
  InputSink& platform = *events;  // what the application loop calls
  platform.KeyDown(keys::kEscape);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::T));
  // A second KeyDown without a KeyUp between them leaves the key held but is not a new press.
  platform.KeyDown(keys::kEscape);  // key repeat while held
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  platform.KeyUp(keys::kEscape);
  platform.KeyDown('t');
  platform.KeyDown('7');
  // Function key codes run in sequence, so F1 plus 2 is F3.
  platform.KeyDown(keys::kF1 + 2);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::GetKeyDown(Key::T));
  EXPECT_TRUE(Input::GetKeyDown(Key::Alpha7));
  EXPECT_TRUE(Input::GetKeyDown(Key::F3));
  // A character with no matching key gives None.
  EXPECT_EQ(EventSystem::KeyFromCode('~'), Key::None);
}

}  // namespace
}  // namespace engine::testing
