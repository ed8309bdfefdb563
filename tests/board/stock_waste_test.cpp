// Drawing from the stock, turning the waste back, and the waste's fan.
#include "board_fixture.h"

namespace {

struct FanCase {
  int order, count;
  int mode;
  bool show3, leftHand;
  float x;
};

class WasteFan : public BoardFixture, public ::testing::WithParamInterface<FanCase> {};

TEST_P(WasteFan, CardOffset) {
  const FanCase& c = GetParam();
  stats->mode = c.mode;
  LocalSettings::SetIsShow3(c.show3);
  LocalSettings::SetIsLeftHand(c.leftHand);
  engine::Vec3 off = Waste::CardOffset(c.order, c.count);
  EXPECT_FLOAT_EQ(off.x, c.x);
  EXPECT_FLOAT_EQ(off.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WasteFan,
                         ::testing::Values(FanCase{0, 0, -1, true, false, 0},    // empty waste
                                           FanCase{3, 3, -3, false, false, 0},   // order past the end
                                           FanCase{0, 1, -3, false, false, 0},   // a single card
                                           FanCase{0, 2, -3, false, false, 50},  // two: bottom one step
                                           FanCase{1, 2, -3, false, false, 0},
                                           FanCase{4, 5, -3, false, false, 0},  // top
                                           FanCase{3, 5, -3, false, false, 50},
                                           FanCase{2, 5, -3, false, false, 100},
                                           FanCase{0, 5, -3, false, false, 100},
                                           FanCase{3, 5, -1, true, false, 50},   // draw one, fan setting on
                                           FanCase{3, 5, -1, false, false, 0},   // draw one, no fan
                                           FanCase{3, 5, 42, false, false, 0},   // a daily challenge
                                           FanCase{2, 5, -3, false, true, -100}  // left hand mirrors
                                           ));

class Drawing : public BoardFixture {
 protected:
  // Stock cards by id, the last one on top.
  void FillStock(std::initializer_list<int> ids) {
    for (int id : ids) Put("Stock", id, false);
  }
  void TapStock() {
    stock->OnPointerClick();
    Settle();
  }
  std::vector<int> WasteIds() const {
    std::vector<int> out;
    for (auto& c : waste->node()->children())
      if (Card* card = c->GetComponent<Card>()) out.push_back(card->cardID);
    return out;
  }
};

TEST_F(Drawing, DrawThreeWithTwoLeftDrawsTwoThenTurnsBackForFree) {
  stats->mode = -3;
  FillStock({0, 1, 2, 3, 4});
  TapStock();
  EXPECT_EQ(WasteIds(), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(stats->moves(), 1) << "three cards are one move";
  TapStock();
  EXPECT_EQ(WasteIds(), (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(stats->moves(), 2);
  EXPECT_EQ(stock->CardCount(), 0);
  EXPECT_EQ(stock->countLabel, "0");
  EXPECT_EQ(stock->countAlpha, 0);

  stats->set_score(30);
  TapStock();
  EXPECT_EQ(stats->moves(), 2) << "turning the waste back is no move";
  EXPECT_EQ(stats->score(), 30);
  EXPECT_EQ(waste->CardCount(), 0);
  ASSERT_EQ(stock->CardCount(), 5);
  for (auto& c : stock->node()->children()) EXPECT_TRUE(c->GetComponent<Card>()->isReversed());
  EXPECT_EQ(saves->lastMove, Enums::MoveType::StockToWaste);
  // The first card drawn in the last pass is drawn first again.
  TapStock();
  EXPECT_EQ(WasteIds(), (std::vector<int>{4, 3, 2}));
}

TEST_F(Drawing, DrawOneWithFanShowsThreeCardsAndOnlyTopTakesTouches) {
  LocalSettings::SetIsShow3(true);
  FillStock({10, 11, 12, 13});
  for (int i = 0; i < 3; ++i) TapStock();
  ASSERT_EQ(waste->CardCount(), 3);
  float xs[3];
  for (int i = 0; i < 3; ++i) xs[i] = waste->node()->GetChild(i)->localPosition().x;
  EXPECT_FLOAT_EQ(xs[0], -100);
  EXPECT_FLOAT_EQ(xs[1], -50);
  EXPECT_FLOAT_EQ(xs[2], 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(waste->node()->GetChild(i)->GetComponent<Card>()->isReversed());
  EXPECT_EQ(stats->moves(), 3);

  // The second card of the fan only shakes and goes back to its slot.
  Card* second = waste->node()->GetChild(1)->GetComponent<Card>();
  Tap(second);
  EXPECT_EQ(second->node()->parent(), waste->node());
  EXPECT_FLOAT_EQ(second->node()->localPosition().x, -50);
  EXPECT_EQ(stats->moves(), 3);
  // And it cannot be dragged away.
  second->OnBeginDrag(true, second->node()->position().xy());
  EXPECT_FALSE(second->canDrag);
}

TEST_F(Drawing, WithoutFanAllWasteCardsLieOnOneSpot) {
  FillStock({10, 11, 12});
  for (int i = 0; i < 3; ++i) TapStock();
  ASSERT_EQ(waste->CardCount(), 3);
  int touchable = 0;
  for (auto& c : waste->node()->children()) {
    EXPECT_FLOAT_EQ(c->localPosition().x, 0);
    touchable += c->GetComponent<Card>()->HitSwitch() ? 1 : 0;
  }
  EXPECT_EQ(touchable, 1);
  EXPECT_TRUE(waste->node()->GetChild(2)->GetComponent<Card>()->HitSwitch());
}

TEST_F(Drawing, TurningBackAnEmptyWasteLeavesNoUndoStep) {
  TapStock();
  EXPECT_EQ(saves->SaveCount(), 0);
  EXPECT_EQ(stats->moves(), 0);
  EXPECT_FALSE(stock->inRuturn);
}

TEST_F(Drawing, TapsDuringTheReturnAreIgnoredAndRapidDrawsDrawAgain) {
  FillStock({0, 1, 2, 3});
  // As after a deal: the stock's cards were put there, not landed there.
  for (auto& c : stock->node()->children()) c->GetComponent<Card>()->lastGoodParametres = Parametres{};
  // A second tap while the first card is still flying draws again.
  stock->OnPointerClick();
  Frame(2);
  stock->OnPointerClick();
  Settle();
  EXPECT_EQ(waste->CardCount(), 2);
  EXPECT_EQ(stats->moves(), 2);
  TapStock();
  TapStock();
  ASSERT_EQ(stock->CardCount(), 0);
  stock->OnPointerClick();  // starts the return
  Frame(3);
  EXPECT_TRUE(stock->inRuturn);
  stock->OnPointerClick();  // within 0.35 s: ignored
  Settle();
  EXPECT_EQ(stock->CardCount(), 4);
  EXPECT_EQ(waste->CardCount(), 0);
  EXPECT_EQ(stats->moves(), 4);
}

TEST_F(Drawing, LeftHandMirrorsTheFan) {
  LocalSettings::SetIsShow3(true);
  LocalSettings::SetIsLeftHand(true);
  FillStock({10, 11, 12});
  for (int i = 0; i < 3; ++i) TapStock();
  EXPECT_FLOAT_EQ(waste->node()->GetChild(0)->localPosition().x, 100);
  EXPECT_FLOAT_EQ(waste->node()->GetChild(1)->localPosition().x, 50);
}

TEST_F(Drawing, OnlyTopTwoStockCardsDraw) {
  FillStock({0, 1, 2, 3, 4});
  stock->RefreshStockState();
  int drawn = 0;
  for (auto& c : stock->node()->children()) drawn += c->GetComponent<Card>()->visible() ? 1 : 0;
  EXPECT_EQ(drawn, 2);
  EXPECT_TRUE(stock->node()->GetChild(4)->GetComponent<Card>()->visible());
}

}  // namespace
