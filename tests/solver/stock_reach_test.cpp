// Drawing three, a stock card that the taps never bring to the top of the
// waste can never be played: boards lost for that alone, and near-copies
// where the card does come round, checked against the plain search.

#include <gtest/gtest.h>

#include "board_text.h"
#include "deadlock.h"
#include "klondike_solver/solver.h"
#include "reference_search.h"
#include "relaxation.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

using detail::SearchState;

// Hearts from the Two and diamonds from the Five are left. The Four of
// hearts lies on the other diamonds and hearts, face down; the Two, Three
// and Five of hearts are in the stock. No black Four can ever lie on the
// board (no red Five shows, and a black Four comes down from its pile
// only after the Queen above it, which has no red King to lie on), so the
// Three goes nowhere but home, after the Two.
constexpr const char* kHearts = "[KH] [QH] [JH] [10H] [9H] [8H] [7H] [6H] [KD] [QD] [JD] [10D] [9D] [8D] [7D] [6D] [5D] 4H";
// The same with the Six and Seven of hearts taken out into the stock.
constexpr const char* kHeartsFromEight = "[KH] [QH] [JH] [10H] [9H] [8H] [KD] [QD] [JD] [10D] [9D] [8D] [7D] [6D] [5D] 4H";

struct StockCase {
  const char* name;
  const char* column;
  const char* stock;  // bottom to top: taps take the last card first
  const char* waste;
  int spadesHome;  // 12 when the King of spades is in the stock
  bool lost;
};

Position boardOf(const StockCase& c) {
  BoardText text{{c.column}, c.stock, c.waste, {13, 4, 1, c.spadesHome}};
  return board(text);
}

const StockCase kCases[] = {
    // Taps bring 2H 5H 3H: only the Three ever shows, and the Two stays
    // under it for good.
    {"TwoUnderTheThree", kHearts, "3H 5H 2H", "", 13, true},
    // Taps bring 5H 3H 2H: the Two shows, and once it is home the Three
    // under it.
    {"TwoOnTopOfTheGroup", kHearts, "2H 3H 5H", "", 13, false},
    // The Two already on the waste: the pointer is off the usual groups.
    {"TwoOnTheWaste", kHearts, "3H 5H", "2H", 13, false},
    // Taps bring 5H 3H KS, then the Two alone, the last of a short group;
    // then the King goes home and uncovers the Three.
    {"TwoLastOfAShortGroup", kHearts, "2H KS 3H 5H", "", 12, false},
    // Taps bring 2H 3H KS, then the Five: the King going home uncovers the
    // Three, never the Two, and turning the waste back changes nothing.
    {"KingUncoversTheThreeOnly", kHearts, "5H KS 3H 2H", "", 12, true},
    // Taps bring 7H 6H KS, then 2H 5H 3H: once the King is home the Two
    // moves up into the first group and shows when the waste is turned.
    {"KingShiftsTheGroups", kHeartsFromEight, "3H 5H 2H KS 6H 7H", "", 12, false},
};

class StockReachBoards : public ::testing::TestWithParam<StockCase> {};

TEST_P(StockReachBoards, SolverAgreesWithThePlainSearch) {
  const StockCase& c = GetParam();
  const Position p = boardOf(c);
  ASSERT_EQ(p.validate(), "");
  const ReferenceVerdict truth = c.lost ? ReferenceVerdict::NotWinnable : ReferenceVerdict::Winnable;
  ASSERT_EQ(referenceWinnable(p, 3, 1'000'000).verdict, truth);
  const SolveResult r = solve(p, {.draw = 3, .maxStates = 100'000});
  ASSERT_EQ(r.verdict, c.lost ? Verdict::NotWinnable : Verdict::Winnable) << verdictName(r.verdict);
  if (!c.lost) {
    EXPECT_EQ(replayWins(p, 3, r.moves), "");
  }
}

TEST_P(StockReachBoards, LostOnlyForTheStockAndSeenAtOnce) {
  const StockCase& c = GetParam();
  const Position p = boardOf(c);
  SearchState s;
  ASSERT_TRUE(s.load(p, 3));
  EXPECT_EQ(detail::stuckByEveryRule(s), c.lost);
  if (!c.lost) return;
  // Every stock card at hand, as drawing one, all would get home: the
  // order of the stock is what loses these.
  EXPECT_TRUE(detail::Relaxation(s).allGetHome());
  EXPECT_EQ(referenceWinnable(p, 1, 1'000'000).verdict, ReferenceVerdict::Winnable);
  SearchState one;
  ASSERT_TRUE(one.load(p, 1));
  EXPECT_FALSE(detail::stuckByEveryRule(one));
  EXPECT_FALSE(detail::provablyStuck(one));
}

INSTANTIATE_TEST_SUITE_P(Boards, StockReachBoards, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StockCase>& info) { return info.param.name; });

TEST(StockReach, RecentAnswersTellStockOrdersApart) {
  // The first two boards hold the same cards in the same places, and the
  // stock differs only in its order: an answer kept for one must not serve
  // the other, whichever is asked first, nor the same board drawing one.
  SearchState lost;
  SearchState won;
  SearchState lostDrawingOne;
  ASSERT_TRUE(lost.load(boardOf(kCases[0]), 3));
  ASSERT_TRUE(won.load(boardOf(kCases[1]), 3));
  ASSERT_TRUE(lostDrawingOne.load(boardOf(kCases[0]), 1));
  ASSERT_EQ(lost.boardHash(), won.boardHash());
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(detail::provablyStuck(lost));
    EXPECT_FALSE(detail::provablyStuck(won));
    EXPECT_FALSE(detail::provablyStuck(lostDrawingOne));
    EXPECT_FALSE(detail::provablyStuck(won));
    EXPECT_TRUE(detail::provablyStuck(lost));
  }
}

}  // namespace
}  // namespace klondike::solver::testing
