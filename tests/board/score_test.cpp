// Score, Vegas money, move count and the clock.
#include "board_fixture.h"

namespace {

using Score = BoardFixture;

// Every counter is moved off its start value first, so a reset that forgets one shows up.
TEST_F(Score, ResetStartsAtZeroAndMinusFiftyTwo) {
  stats->set_score(40);
  stats->set_moves(7);
  stats->FreezeMoves();
  stats->ResetState();
  EXPECT_EQ(stats->score(), 0);
  EXPECT_EQ(stats->vegasScore(), -52);
  EXPECT_EQ(stats->moves(), 0);
  EXPECT_FALSE(stats->freezeMoves);
  EXPECT_TRUE(stats->noUndo);
  EXPECT_EQ(stats->timeText, "00:00");
  EXPECT_FALSE(stats->timeRun);
}

// A row sets both amounts, so the text shows which of them the score type picks.
struct TextCase {
  Enums::ScoreType type;
  int score, vegas;
  const char* text;
};

TEST_F(Score, LabelTextByScoreType) {
  // Normal pads to six digits (125 becomes 000125) and keeps longer numbers whole. Vegas shows the
  // dollars and ignores the score of 5, and none gives an empty label.
  for (const TextCase& c : {TextCase{Enums::ScoreType::normal, 125, -52, "000125"},
                            TextCase{Enums::ScoreType::normal, 1234567, 0, "1234567"},
                            TextCase{Enums::ScoreType::vegas, 5, -52, "-52$"},
                            TextCase{Enums::ScoreType::vegas, 5, -42, "-42$"},
                            TextCase{Enums::ScoreType::none, 5, 0, ""}}) {
    stats->set_score(c.score);
    stats->set_vegasScore(c.vegas);
    stats->ChangeScoringType(c.type);
    EXPECT_EQ(stats->scoreText, c.text);
  }
  // The last row of the table leaves the type at none, so this check depends on the row order.
  EXPECT_EQ(stats->GetStringScoreType(), "none");
}

// Taking the two off its foundation costs 15 points and 5 dollars: -52 - 5 = -57.
TEST_F(Score, NeverBelowZeroButVegasIs) {
  stats->set_score(10);
  Put("T0", Id(spades, 3));
  Card* two = Put("F0", Id(hearts, 2));
  DragTo(two, PileNode("T0"));
  EXPECT_EQ(stats->score(), 0) << "10 - 15 stops at 0";
  EXPECT_EQ(stats->vegasScore(), -57);
}

// Each card that reaches a foundation earns 5 dollars, whether from the waste or a column: -52 + 5
// + 5 = -42.
TEST_F(Score, TwoCardsOnFoundationsShowMinusFortyTwoDollars) {
  stats->ChangeScoringType(Enums::ScoreType::vegas);
  Card* ace = Put("Waste", Id(clubs, 1));
  Put("T3", Id(hearts, 9), false);
  Card* aceH = Put("T3", Id(hearts, 1));
  DragTo(ace, PileNode("F0"));
  DragTo(aceH, PileNode("F1"));
  EXPECT_EQ(stats->scoreText, "-42$");
}

// A move between columns and a draw would each count as one move if the counter were not frozen.
TEST_F(Score, FrozenMovesStayPut) {
  stats->FreezeMoves();
  Put("T1", Id(spades, 6));
  Card* five = Put("T0", Id(hearts, 5));
  DragTo(five, PileNode("T1"));
  Put("Stock", 0, false);
  stock->OnPointerClick();
  Settle();
  EXPECT_EQ(stats->moves(), 0);
}

TEST_F(Score, ClockCostsTwoPointsEachTenSeconds) {
  stats->set_score(100);
  stats->SetGameTime(9.5f);
  EXPECT_EQ(stats->timeText, "00:09");
  stats->StartTime();
  // 9.5 + 0.6 = 10.1 seconds reaches the ten-second mark, which takes 2 points. The next step to
  // 11.1 reaches no new mark.
  stats->ShowTime(false, 0.6f);  // 00:10
  EXPECT_EQ(stats->timeText, "00:10");
  EXPECT_EQ(stats->score(), 98);
  stats->ShowTime(false, 1.0f);  // 00:11
  EXPECT_EQ(stats->score(), 98);
  stats->StopTime();
  stats->ShowTime(false, 100.f);
  EXPECT_EQ(stats->timeText, "00:11") << "a stopped clock stands";
}

TEST_F(Score, ClockShowsInfinityPastNinetyNineMinutes) {
  stats->set_score(100);
  // 99 minutes are 99 * 60 = 5940 seconds, still shown as digits. Half a second more switches the
  // text.
  stats->SetGameTime(5940);
  EXPECT_EQ(stats->timeText, "99:00");
  int at = stats->score();
  stats->StartTime();
  stats->ShowTime(false, 0.5f);
  EXPECT_EQ(stats->timeText, "∞");
  // From 5940.5 to 5970.5 the time passes three ten-second marks, which would cost 6 points on a
  // clock that still deducts.
  for (int i = 0; i < 30; ++i) stats->ShowTime(false, 1.f);
  EXPECT_EQ(stats->score(), at) << "no deductions once the clock shows infinity";
}

TEST_F(Score, ClockRunsWithFrames) {
  stats->StartTime();
  // Here the frames drive the clock instead of direct ShowTime() calls. 61 of them must bring it
  // past one second but not to two.
  Frame(61);
  EXPECT_EQ(stats->timeText, "00:01");
}

}  // namespace
