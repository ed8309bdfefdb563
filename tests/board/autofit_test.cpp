// Tap-to-move: where a tapped card goes, and quick collect.
#include "board_fixture.h"

namespace {

class Autofit : public BoardFixture {
 protected:
  HintManager* hints() { return HintManager::instance; }
};

// The red five fits both black sixes, so only the search order decides: T1 is taken before T4.
TEST_F(Autofit, FirstFittingColumnWins) {
  Put("T1", Id(spades, 6));
  Put("T4", Id(clubs, 6));
  Card* five = Put("T6", Id(hearts, 5));
  Tap(five);
  EXPECT_EQ(five->node()->parent(), PileNode("T1"));
  EXPECT_EQ(stats->moves(), 1);
  EXPECT_EQ(saves->lastMove, Enums::MoveType::TableauToTableau);
}

TEST_F(Autofit, FoundationBeforeColumns) {
  Put("F2", Id(hearts, 1));
  Put("T0", Id(spades, 3));
  // The two has two legal places, the ace on F2 and the black three on T0. The 10 points below are
  // what a waste-to-foundation move scores.
  Card* two = Put("Waste", Id(hearts, 2));
  EXPECT_EQ(hints()->GetZoneForCard(two), foundations[2]);
  Tap(two);
  EXPECT_EQ(two->node()->parent(), PileNode("F2"));
  EXPECT_EQ(stats->score(), 10);
}

TEST_F(Autofit, CardCarryingOthersOnlyGoesToAColumn) {
  Put("F0", Id(spades, 1));
  Put("T0", Id(hearts, 3));
  Card* two = Put("T2", Id(spades, 2));
  Put("T2", Id(hearts, 1));
  // The two of spades with the ace of hearts on it would fit on the
  // foundation alone, but as a run it goes onto the red three.
  EXPECT_EQ(hints()->GetZoneForCard(two), columns[0]);
  Tap(two);
  EXPECT_EQ(two->node()->parent(), PileNode("T0"));
  EXPECT_EQ(PileNode("T0")->childCount(), 3);
}

TEST_F(Autofit, LoneKingMovesToFirstEmptyColumn) {
  // Columns 3 and 5 are skipped and the king then fills 5, which leaves T3 as the only empty
  // column.
  for (int i = 0; i < 7; ++i)
    if (i != 3 && i != 5) Put("T" + std::to_string(i), Id(clubs, 2 + i), false);
  Card* king = Put("T5", Id(hearts, 13));
  Tap(king);
  EXPECT_EQ(king->node()->parent(), PileNode("T3"));
}

TEST_F(Autofit, AceOnLaterFoundationMovesToEarlierEmptyOne) {
  Card* ace = Put("F2", Id(diamonds, 1));
  Tap(ace);
  EXPECT_EQ(ace->node()->parent(), PileNode("F0"));
  // The placement table gives a move between foundations 5 Vegas points, so -47 means the count
  // stood at -52 before the tap.
  EXPECT_EQ(stats->vegasScore(), -47);
  EXPECT_EQ(stats->score(), 0);
}

TEST_F(Autofit, NoDestinationShakesCardAndRunInPlace) {
  Put("T0", Id(clubs, 10), false);
  Card* nine = Put("T0", Id(spades, 9));
  Card* eight = Put("T0", Id(hearts, 8));
  engine::Vec3 at9 = nine->node()->localPosition(), at8 = eight->node()->localPosition();
  // Clicked directly because Tap also settles the board, and the shake would be over before it
  // could be seen.
  nine->OnPointerClick();
  Frame(3);
  EXPECT_TRUE(nine->isShaking);
  EXPECT_EQ(eight->node()->parent(), nine->node()) << "the card on it shakes along";
  Settle();
  EXPECT_FALSE(nine->isShaking);
  EXPECT_EQ(eight->node()->parent(), PileNode("T0"));
  EXPECT_EQ(nine->node()->localPosition(), at9);
  EXPECT_EQ(eight->node()->localPosition(), at8);
  EXPECT_EQ(stats->moves(), 0);
  EXPECT_EQ(saves->SaveCount(), 0);
}

TEST_F(Autofit, TapIgnoredWhileACardIsInFlight) {
  Put("T1", Id(spades, 6));
  Card* five = Put("T0", Id(hearts, 5));
  Card* other = Put("T2", Id(clubs, 13));
  // A card hanging in the undo holder counts as in flight. This one never lands, so Settle runs
  // its full 240 frames before the last 40, and the five still must not reach the black six on T1.
  other->node()->SetParent(holder, true);
  five->OnPointerClick();
  Settle();
  EXPECT_EQ(five->node()->parent(), PileNode("T0"));
}

TEST_F(Autofit, QuickCollectSendsUncoveredAceUpButNotAfterTakingDown) {
  LocalSettings::SetQuickPlay(true);
  Put("T0", Id(clubs, 1), false);
  Card* king = Put("T0", Id(hearts, 13));
  Tap(king);  // to the first empty column, uncovering the ace
  // T0 still holds the ace, so T1 is the first empty column.
  ASSERT_EQ(king->node()->parent(), PileNode("T1"));
  // The board reports the finished move; quick collect takes the ace.
  EXPECT_TRUE(AutofitCard::instance->QuickCollect());
  Settle();
  EXPECT_EQ(PileNode("F0")->childCount(), 1);

  // A card just taken down from a foundation is not sent straight back.
  Put("T2", Id(hearts, 3));
  Put("F1", Id(spades, 1));
  Card* two = Put("F1", Id(spades, 2));
  DragTo(two, PileNode("T2"));
  ASSERT_EQ(two->node()->parent(), PileNode("T2"));
  // The ace of spades is still on F1 and would take the two back; the refusal comes from the last
  // move having been a take-down.
  EXPECT_FALSE(AutofitCard::instance->QuickCollect());

  LocalSettings::SetQuickPlay(false);
  // Replaces the take-down as last move, so the refusal below can only come from the switch.
  BoardLinks::SetLastMove(Enums::MoveType::TableauToTableau);
  EXPECT_FALSE(AutofitCard::instance->QuickCollect()) << "quick play off";
}

TEST_F(Autofit, AutoCollectLooksAtColumnTopsOnly) {
  Put("Waste", Id(clubs, 1));
  Put("T3", Id(hearts, 1));
  Put("T5", Id(spades, 1));
  // The ace of clubs on the waste is passed over, and T3 is found before T5.
  EXPECT_EQ(hints()->GetAutoCollectCard()->cardID, Id(hearts, 1));
  // A null target stands for an empty column, which takes a king but not a queen.
  EXPECT_TRUE(HintManager::CanMoveToTableau(Put("T6", Id(spades, 13)), nullptr));
  EXPECT_FALSE(HintManager::CanMoveToTableau(Put("T6", Id(spades, 12)), nullptr));
}

}  // namespace
