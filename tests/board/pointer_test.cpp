// Moves made with the pointer, through the scene's event system.
#include "board_fixture.h"

#include "engine/input/event_system.h"

namespace {

// Each gesture runs a frame after the press, every move and the release, so per-frame code sees
// every step. Both helpers end in Settle(), and the tests look at parents and counters only after
// it.
class Pointer : public BoardFixture {
 protected:
  engine::EventSystem& input() { return engine::EventSystem::Of(*scene); }
  engine::Vec2 At(const Card* c) { return c->node()->position().xy(); }
  engine::Vec2 At(const engine::Node* n) { return n->position().xy(); }

  void Drag(engine::Vec2 from, engine::Vec2 to) {
    input().PointerDown(from);
    Frame();
    // Six equal steps, the last exactly on the target: a drag of 60 to the right visits 10, 20 and
    // so on up to 60. The float 6.f matters, since i / 6 in integers would stay 0 until the last
    // step.
    for (int i = 1; i <= 6; ++i) {
      input().PointerMove(from + (to - from) * (i / 6.f));
      Frame();
    }
    input().PointerUp(to);
    Frame();
    Settle();
  }
  void Tap(engine::Vec2 at) {
    input().PointerDown(at);
    Frame();
    input().PointerUp(at);
    Frame();
    Settle();
  }
};

TEST_F(Pointer, DraggedRunLandsOnColumnInOrder) {
  Put("T0", Id(clubs, 13), false);
  Card* nine = Put("T0", Id(spades, 9));
  Card* eight = Put("T0", Id(hearts, 8));
  Card* ten = Put("T5", Id(diamonds, 10));
  // Grab the nine by its visible strip, above the eight.
  engine::Vec2 grab = At(nine) + engine::Vec2{0, 60};
  Drag(grab, At(ten) + engine::Vec2{0, -30});
  ASSERT_EQ(nine->node()->parent(), PileNode("T5"));
  EXPECT_EQ(eight->node()->parent(), PileNode("T5"));
  // Children count from 0: the ten is 0, the nine 1 and the eight 2, so the run kept its order.
  EXPECT_EQ(PileNode("T5")->GetChild(2), eight->node());
  // Two cards travelled, but a run counts as one move.
  EXPECT_EQ(stats->moves(), 1);
  EXPECT_GE(BoardLinks::fallback().playerDone, 1) << "the landing reports the finished move";
  // The king left behind in T0 was put face down and must now be turned up.
  EXPECT_FALSE(PileNode("T0")->GetChild(0)->GetComponent<Card>()->isReversed());
  EXPECT_EQ(scene->FindAllWithTag("RaycastHelper").size(), 0u) << "extra targets are gone after the drag";
}

TEST_F(Pointer, ReleaseBelowAColumnHitsItsExtraTarget) {
  Card* ten = Put("T2", Id(diamonds, 10));
  Card* nine = Put("T6", Id(clubs, 9));
  // Well below the ten, where only the stretched target reaches.
  Drag(At(nine), At(ten) + engine::Vec2{0, -400});
  EXPECT_EQ(nine->node()->parent(), PileNode("T2"));
}

TEST_F(Pointer, TapOnCardSendsItToFoundationAndTapOnStockDraws) {
  Put("Stock", Id(hearts, 4), false);
  Card* ace = Put("T3", Id(spades, 1));
  Tap(At(ace));
  EXPECT_EQ(ace->node()->parent(), PileNode("F0"));
  Tap(At(stock->node()));
  EXPECT_EQ(waste->CardCount(), 1);
  EXPECT_EQ(stats->moves(), 2);
  EXPECT_GE(BoardLinks::fallback().playerDone, 2) << "each finished move reports to the board";
}

// Both cards are hearts, so only the rank differs. The queen is tried first, while T4 is still
// empty.
TEST_F(Pointer, DropOnEmptyColumnAcceptsOnlyAKing) {
  Card* queen = Put("T0", Id(hearts, 12));
  Card* king = Put("T1", Id(hearts, 13));
  Drag(At(queen), At(PileNode("T4")));
  EXPECT_EQ(queen->node()->parent(), PileNode("T0"));
  Drag(At(king), At(PileNode("T4")));
  EXPECT_EQ(king->node()->parent(), PileNode("T4"));
}

TEST_F(Pointer, PauseDuringADragPutsTheCardBack) {
  Card* c = Put("T0", Id(hearts, 5));
  engine::Vec2 from = At(c);
  input().PointerDown(from);
  Frame();
  // No PointerUp follows these moves, so the drag is still open when the pause arrives and the
  // pause alone has to end it.
  for (int i = 1; i <= 4; ++i) {
    input().PointerMove(from + engine::Vec2{30.f * i, -30.f * i});
    Frame();
  }
  ASSERT_TRUE(c->IsDraging());
  Frame(15);
  // Lifted: grown, with a shadow and the face copy over it, still single.
  EXPECT_NEAR(c->node()->localScale().x, 1.1f, 0.001);
  ASSERT_TRUE(c->node()->Find("colorShadow"));
  ASSERT_TRUE(c->node()->Find("valueModel"));
  EXPECT_EQ(c->node()->Find("valueModel")->GetSiblingIndex(), 5);
  // The shadow and face copy hang under the card's node and must not count as cards lying on it.
  EXPECT_TRUE(c->IsSingleCard());
  scene->SendApplicationPause(true);
  Settle();
  EXPECT_EQ(c->node()->parent(), PileNode("T0"));
  EXPECT_NEAR(c->node()->position().x, from.x, 0.01);
  EXPECT_FALSE(c->node()->Find("colorShadow"));
  EXPECT_FALSE(c->node()->Find("valueModel"));
  EXPECT_EQ(c->node()->localScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace
