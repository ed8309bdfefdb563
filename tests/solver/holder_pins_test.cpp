// Buried cards whose first turn pins a card on its only holder, which a
// later turn then needs.

#include <gtest/gtest.h>

#include "board_text.h"
#include "buried_core.h"
#include "deadlock.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

// From random deal 78 drawing one. With the Jack of hearts buried, no heart
// above it goes home. The cards on the Queen of hearts turn one by one, and
// then the Seven of hearts can turn only as the Queen leaves it, onto the
// King of clubs: the King of spades lies buried under the Queen of
// diamonds. The Queen of hearts stays there, so the Queen of diamonds, with
// its Ace buried and the King of spades beneath it, never finds a holder,
// and what lies under it never turns.
BoardText queenOnTheOnlyKingBoard() {
  BoardText t;
  t.columns = {"JC 10D 9S 8D 7S",
               "QS",
               "[AC] 9H",
               "[JH] [5C] [10C] 3C",
               "[4H] [6C] [8H] 5H 4C",
               "[8S] [7H] [QH] [9D] [3S] QC JD 10S",
               "[8C] [AD] [KS] [3D] [QD] 5D"};
  t.stock = "KD JS 4S 10H 6S 9C 7D KH 5S 2D 2C KC 7C 4D";
  t.waste = "6H 6D";
  t.home = {0, 0, 3, 2};
  return t;
}

TEST(HolderPins, ACardPinnedByOneTurnBlocksALaterOne) {
  const Position p = board(queenOnTheOnlyKingBoard());
  ASSERT_EQ(p.validate(), "");
  detail::SearchState s;
  ASSERT_TRUE(s.load(p, 1));
  EXPECT_TRUE(detail::BuriedCore(s).found());
  SolveOptions options;
  options.draw = 1;
  options.maxStates = 2'000'000;
  EXPECT_EQ(solve(p, options).verdict, Verdict::NotWinnable);
}

TEST(HolderPins, APinnedCardIsNotInItsOwnWay) {
  // Random deal 3 drawing three. The Four of diamonds is left the first to
  // turn, and before it does the Seven of clubs, with the Eight of
  // diamonds buried, must go onto the Eight of hearts and stay there. The
  // card under the Four needs that same move of the Seven of clubs, which
  // lies there already: no clash, and the deal is won.
  const Position p = *Position::fromDeal(randomDeal(3));
  detail::SearchState s;
  ASSERT_TRUE(s.load(p, 3));
  EXPECT_FALSE(detail::BuriedCore(s).found());
  EXPECT_FALSE(detail::stuckByEveryRule(s));
  SolveOptions options;
  options.draw = 3;
  options.maxStates = 2'000'000;
  const SolveResult r = solve(p, options);
  ASSERT_EQ(r.verdict, Verdict::Winnable);
  EXPECT_EQ(replayWins(p, 3, r.moves), "");
}

}  // namespace
}  // namespace klondike::solver::testing
