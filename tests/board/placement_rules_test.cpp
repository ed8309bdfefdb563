// The placement rules of the columns and foundations: what is accepted, what
// it scores, and which move type it records.
#include "board_fixture.h"

#include <algorithm>

namespace {

using MoveType = Enums::MoveType;

// One drag and its expected outcome. The points and Vegas values are changes against the state
// before the drag, and a refused row expects zero for both.
struct RuleCase {
  const char* name;
  const char* from;  // pile the card is lifted from
  int cardId;
  const char* to;    // pile it is released over
  int targetTopId;   // card already on the destination, or -1
  bool accepted;
  int points;
  int vegas;
  MoveType move;     // move type recorded (StockToWaste: left as it was)
};

// Each row runs as a test of its own, so it gets a new board from SetUp and no score, sound or
// undo step carries over from the row before.
class PlacementRules : public BoardFixture, public ::testing::WithParamInterface<RuleCase> {};

// Sets up the two piles, drags the card across and compares score, Vegas count, moves, recorded
// move type and undo steps with the row.
TEST_P(PlacementRules, AcceptsScoresAndRecords) {
  const RuleCase& c = GetParam();
  if (c.targetTopId >= 0) Put(c.to, c.targetTopId);
  // Something beneath the moving card, so no column turns over.
  if (std::string(c.from)[0] == 'T') Put(c.from, Id(diamonds, 1), true);
  // Put last, so it lies on top of its pile and is lifted alone.
  Card* card = Put(c.from, c.cardId);
  // Starting at 100 lets a deduction show: the foundation-to-column row ends at 85.
  stats->set_score(100);
  // A marker that no drop in the table is expected to record. Finding it afterwards shows that the
  // drop left the move type untouched, which holds for the refused rows and also for the accepted
  // move between foundations.
  BoardLinks::SetLastMove(MoveType::StockToWaste);
  int movesBefore = stats->moves();
  int vegasBefore = stats->vegasScore();

  DragTo(card, PileNode(c.to));

  // A refused card must be back on the pile it came from, not left in the holder.
  engine::Node* expectParent = PileNode(c.accepted ? c.to : c.from);
  EXPECT_EQ(card->node()->parent(), expectParent);
  EXPECT_EQ(stats->score(), 100 + c.points);
  EXPECT_EQ(stats->vegasScore(), vegasBefore + c.vegas);
  EXPECT_EQ(stats->moves(), movesBefore + (c.accepted ? 1 : 0));
  EXPECT_EQ(saves->lastMove, c.move);
  EXPECT_EQ(saves->SaveCount(), c.accepted ? 1 : 0) << "a refused drop leaves no undo step";
}

// The same numbering as the fixture's Id, repeated because the table is built outside the fixture,
// where its protected members can't be reached. C(kHearts, 5) is 2 * 13 + 4 = 30.
constexpr int C(int suit, int value) { return suit * 13 + value - 1; }
constexpr int kClubs = 0, kDiamonds = 1, kHearts = 2, kSpades = 3;
const int H5 = C(kHearts, 5), S6 = C(kSpades, 6), C3 = C(kClubs, 3), HA = C(kHearts, 1), H2 = C(kHearts, 2),
          SK = C(kSpades, 13), SQ = C(kSpades, 12), D5 = C(kDiamonds, 5), H6 = C(kHearts, 6), S7 = C(kSpades, 7),
          D6 = C(kDiamonds, 6), C2 = C(kClubs, 2), SA = C(kSpades, 1), C6 = C(kClubs, 6);

// Rows sharing a card and target show that the source decides the score: the two of hearts on its
// ace brings 10 from the waste and 15 from a column. Each refused row breaks one rule, such as
// colour, order or suit. The row's name becomes part of the test's name, so it must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementRules,
    ::testing::Values(
        RuleCase{"WasteOnColumn", "Waste", H5, "T1", S6, true, 5, 0, MoveType::WasteToTableau},
        RuleCase{"ColumnOnColumn", "T0", H5, "T1", S6, true, 0, 0, MoveType::TableauToTableau},
        RuleCase{"FoundationOnColumn", "F0", H2, "T1", C3, true, -15, -5, MoveType::FoundationToTableau},
        RuleCase{"WasteOnFoundation", "Waste", H2, "F0", HA, true, 10, 5, MoveType::WasteToFoundation},
        RuleCase{"ColumnOnFoundation", "T0", H2, "F0", HA, true, 15, 5, MoveType::TableauToFoundation},
        RuleCase{"FoundationToEmptyFoundation", "F1", SA, "F0", -1, true, 0, 5, MoveType::StockToWaste},
        RuleCase{"KingOnEmptyColumn", "T0", SK, "T3", -1, true, 0, 0, MoveType::TableauToTableau},
        RuleCase{"QueenOnEmptyColumn", "T0", SQ, "T3", -1, false, 0, 0, MoveType::StockToWaste},
        RuleCase{"TwoOnEmptyFoundation", "T0", C2, "F2", -1, false, 0, 0, MoveType::StockToWaste},
        RuleCase{"RedOnRed", "T0", D5, "T1", H6, false, 0, 0, MoveType::StockToWaste},
        RuleCase{"OneHigherOnColumn", "T0", S7, "T1", D6, false, 0, 0, MoveType::StockToWaste},
        RuleCase{"OtherSuitOnFoundation", "Waste", C2, "F0", HA, false, 0, 0, MoveType::StockToWaste},
        RuleCase{"OnWaste", "T0", H5, "Waste", C6, false, 0, 0, MoveType::StockToWaste}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

using Runs = BoardFixture;

TEST_F(Runs, RunMovesAsOneOnAColumnButNotOntoAFoundation) {
  // Black 9 carrying red 8 and black 7, onto a red 10.
  Put("T0", Id(hearts, 13), false);
  Card* nine = Put("T0", Id(spades, 9));
  Card* eight = Put("T0", Id(hearts, 8));
  Card* seven = Put("T0", Id(clubs, 7));
  Put("T1", Id(diamonds, 10));
  // The nine of spades alone would fit on this eight, so the refusal below can only be due to the
  // cards it carries.
  Put("F0", Id(spades, 8));

  DragTo(nine, PileNode("F0"));
  EXPECT_EQ(nine->node()->parent(), PileNode("T0")) << "a card carrying others never goes to a foundation";
  EXPECT_EQ(stats->moves(), 0);

  DragTo(nine, PileNode("T1"));
  engine::Node* t1 = PileNode("T1");
  // The ten plus the run of three. Stops the test here on a mismatch, since the lines below index
  // the children.
  ASSERT_EQ(t1->childCount(), 4);
  // The run hangs flat under the column in its old order, not nested under the nine.
  EXPECT_EQ(t1->GetChild(1), nine->node());
  EXPECT_EQ(t1->GetChild(2), eight->node());
  EXPECT_EQ(t1->GetChild(3), seven->node());
  EXPECT_EQ(stats->moves(), 1);
  // The column left behind turns its face-down card over for 5 points.
  Card* uncovered = PileNode("T0")->GetChild(0)->GetComponent<Card>();
  EXPECT_FALSE(uncovered->isReversed());
  // A move between columns scores nothing, so the 5 points come from the uncovered king alone.
  EXPECT_EQ(stats->score(), 5);
  // Laid out 47 units apart, like any face-up run.
  EXPECT_FLOAT_EQ(eight->node()->localPosition().y - seven->node()->localPosition().y, 47);
}

TEST_F(Runs, ReleasingOverTheOwnColumnCountsAMoveWithoutDropSound) {
  Put("T0", Id(spades, 6));
  Card* five = Put("T0", Id(hearts, 5));
  DragTo(five, PileNode("T0"));
  EXPECT_EQ(five->node()->parent(), PileNode("T0"));
  // The card ends where it began, yet the column accepts the drop and it counts.
  EXPECT_EQ(stats->moves(), 1);
  for (int s : sounds->playedSounds) EXPECT_TRUE(s != 16 && s != 17) << "drop sound " << s;
}

TEST_F(Runs, ReleaseOverEmptyTableReturnsCardToItsPlace) {
  Put("T2", Id(spades, 6), false);
  Card* five = Put("T2", Id(hearts, 5));
  engine::Vec3 before = five->node()->position();
  // With no pile, DragTo releases the card away from the columns and no drop zone is called, so
  // the card has to find its own way back.
  DragTo(five, nullptr);
  EXPECT_EQ(five->node()->parent(), PileNode("T2"));
  EXPECT_NEAR(five->node()->position().x, before.x, 0.01);
  EXPECT_NEAR(five->node()->position().y, before.y, 0.01);
  EXPECT_EQ(stats->moves(), 0);
  EXPECT_EQ(saves->SaveCount(), 0);
  // Lifting the five bares the six for a while, but only a completed move may turn it over.
  EXPECT_TRUE(PileNode("T2")->GetChild(0)->GetComponent<Card>()->isReversed());
}

TEST_F(Runs, MissingCardIsLoggedAndIgnored) {
  // Has to exist before the two calls, as it counts the messages logged while it is alive.
  engine::LogCapture log;
  columns[0]->OnDrop(nullptr);
  foundations[0]->OnDrop(nullptr);
  EXPECT_EQ(log.Count("There is no Card component in dropped object"), 2);
}

TEST_F(Runs, FoundationCompletionAndColumnExposure) {
  for (int v = 1; v <= 13; ++v) Put("F1", Id(clubs, v));
  EXPECT_TRUE(foundations[1]->CheckIsFoundationComplete());
  EXPECT_FALSE(foundations[0]->CheckIsFoundationComplete());
  // An empty column counts as exposed; one face-down card, even under a face-up one, makes the
  // answer false.
  EXPECT_TRUE(columns[4]->CheckIfTableauHasAllCardExposed());
  Put("T4", Id(hearts, 9), false);
  Put("T4", Id(spades, 8));
  EXPECT_FALSE(columns[4]->CheckIfTableauHasAllCardExposed());
}

}  // namespace

namespace {

using Feedback = BoardFixture;

// Searches all sounds recorded since the board was set up, so a hit tells that a sound was played,
// not when.
bool Played(const SoundManager* s, int index) {
  return std::find(s->playedSounds.begin(), s->playedSounds.end(), index) != s->playedSounds.end();
}

TEST_F(Feedback, DropAndCollectSoundsAndOneEffectPerHalfSecond) {
  Put("T0", Id(spades, 10));
  Card* nine = Put("T1", Id(hearts, 9));
  Put("T1", Id(clubs, 8));
  DragTo(nine, PileNode("T0"));
  EXPECT_TRUE(Played(sounds, 16)) << "a run dropped on a column";

  Frame(60);  // past the foundation's cool-down since the start
  Card* ace = Put("Waste", Id(diamonds, 1));
  // Put on the table before the ace flies, because Put itself runs a frame and would use up part
  // of the half second.
  Card* two = Put("T3", Id(diamonds, 2));
  // The drag is written out because DragTo settles for at least 40 frames, about 0.67 s, and the
  // second card would then land after the half second.
  ace->OnBeginDrag(true, ace->node()->position().xy());
  foundations[0]->OnPointerDrop(ace->node());
  ace->OnEndDrag();
  Frame(13);  // the ace lands
  EXPECT_EQ(foundations[0]->effectsShown, 1);
  EXPECT_TRUE(Played(sounds, 5)) << "the first note of the collect series";
  DragTo(two, PileNode("F0"));  // lands about 0.4 s after the ace
  EXPECT_EQ(two->node()->parent(), PileNode("F0"));
  EXPECT_EQ(foundations[0]->effectsShown, 1) << "at most one effect per half second";
  // The index moves on with each collected card, also for the two, whose effect was held back.
  EXPECT_EQ(sounds->collectCardSoundIndex, 2);
}

}  // namespace
