// Column spacing and its compression when a column would run into the bottom bar.
#include "board_fixture.h"

namespace {

class ColumnLayout : public BoardFixture {
 protected:
  CardLayout* layout(int i) { return columns[i]->layout(); }
  float Length(int i) {
    // From the top edge of the first card to the bottom edge of the last.
    engine::Node* col = columns[i]->node();
    float top = col->GetChild(0)->localPosition().y + 73.5f;
    float bottom = col->GetChild(col->childCount() - 1)->localPosition().y - 73.5f;
    return top - bottom;
  }
};

TEST_F(ColumnLayout, ShortColumnIsNotCompressed) {
  BoardLinks::fallback().cardAreaLength = 800;
  for (int i = 0; i < 6; ++i) Put("T0", i, false);
  Put("T0", 20, true);
  Frame();
  EXPECT_FALSE(layout(0)->toLong);
  EXPECT_FLOAT_EQ(Length(0), 6 * 23.5f + 147);
}

TEST_F(ColumnLayout, LongColumnEndsExactlyAtTheBar) {
  BoardLinks::fallback().cardAreaLength = 500;
  for (int i = 0; i < 6; ++i) Put("T2", i, false);
  for (int v = 13; v >= 6; --v) Put("T2", Id(v % 2 ? hearts : spades, v));
  Frame();
  ASSERT_TRUE(layout(2)->toLong);
  EXPECT_NEAR(Length(2), 500, 0.01);
  engine::Node* col = columns[2]->node();
  EXPECT_NEAR(col->GetChild(0)->localPosition().y - col->GetChild(1)->localPosition().y, 11.75f, 0.001);
  // A card laid next goes where the layout would put it.
  EXPECT_NEAR(columns[2]->CalculatePosition().y, -(500 - 147 + (147 + layout(2)->dynamicsFaceSpacing)), 0.01);
}

TEST_F(ColumnLayout, CompressionTable) {
  struct Case {
    float natural;
    int n, down;
    float length;
    bool toLong;
    float face;
  };
  for (const Case& c : {Case{288, 7, 6, 300, false, 0}, Case{147 + 10 * 47, 11, 0, 500, true, 35.3f - 147},
                        Case{6 * 23.5f + 147 + 3 * 47, 10, 6, 300, true, (300 - 6 * 11.75f - 147) / 3 - 147}}) {
    CardLayout::Compression r = CardLayout::Compress(c.natural, c.n, c.down, c.length);
    EXPECT_EQ(r.toLong, c.toLong) << c.natural;
    if (!c.toLong) continue;
    EXPECT_NEAR(r.face, c.face, 0.01);
    EXPECT_NEAR(r.back, 11.75f - 147, 0.001);
  }
  // A single face-up card under a long face-down stack shares nothing.
  CardLayout::Compression lone = CardLayout::Compress(2000, 60, 59, 500);
  EXPECT_TRUE(std::isfinite(lone.face));
}

TEST_F(ColumnLayout, BigFaceStyleWidensTheFaceUpStep) {
  Put("T1", 0);
  Put("T1", 14);
  Frame();
  engine::Node* col = columns[1]->node();
  EXPECT_FLOAT_EQ(col->GetChild(0)->localPosition().y - col->GetChild(1)->localPosition().y, 47);
  EXPECT_FLOAT_EQ(BehaviourSettings::CalculateCardsOffset(147), 47);
  CardLayout::SetSpacingMode(true);
  Put("T1", 28);
  Frame();
  EXPECT_FLOAT_EQ(col->GetChild(1)->localPosition().y - col->GetChild(2)->localPosition().y, 57);
  EXPECT_FLOAT_EQ(BehaviourSettings::CalculateCardsOffset(147), 57);
}

TEST_F(ColumnLayout, LiftedCardFreezesItsColumnUntilItLands) {
  Put("T0", 0, false);
  Card* top = Put("T0", 14);
  top->OnBeginDrag(true, top->node()->position().xy());
  EXPECT_TRUE(layout(0)->freeze);
  top->OnEndDrag();
  Settle();
  EXPECT_FALSE(layout(0)->freeze);
  EXPECT_EQ(top->node()->parent(), columns[0]->node());
}

TEST_F(ColumnLayout, ExtraDropTargetReachesBelowTheColumn) {
  Put("T4", 0);
  Card* moving = Put("T3", Id(spades, 13));
  moving->OnBeginDrag(true, moving->node()->position().xy());
  engine::Node* helper = columns[4]->raycastHelper.get();
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper->tag(), "RaycastHelper");
  EXPECT_FLOAT_EQ(helper->size().y, 1000);
  EXPECT_FLOAT_EQ(helper->localPosition().y, -430);
  EXPECT_FALSE(waste->raycastHelper) << "the waste takes no drops";
  // A release over a column detaches every extra target before the rules
  // look at the column's last card.
  columns[3]->OnPointerDrop(moving->node());
  EXPECT_FALSE(columns[4]->raycastHelper);
  EXPECT_EQ(columns[4]->node()->childCount(), 1);
  moving->OnEndDrag();
  Settle();
  EXPECT_EQ(moving->node()->parent(), columns[3]->node());
}

}  // namespace
