// Boards lost because a face-down card must turn first, and the card on it
// can leave it only for home.

#include <gtest/gtest.h>

#include "board_text.h"
#include "buried_core.h"
#include "buried_verdict.h"
#include "deadlock.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"
#include "proof_search.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

// The Eight of clubs turns only once the Nine of clubs on it moves, and
// with the Ten of hearts buried and the Eight beneath it, the Nine can only
// go onto the Ten of diamonds. The Nine of spades, never home with its Four
// buried, would sit on that Ten for good, so it never comes out, and the
// Eight of hearts can leave the face-down Nine of clubs only for home. The
// Seven of spades on it must leave first, and its other Eight, the Eight of
// diamonds, can come out only onto the Nine of spades or the face-down
// Nine of clubs. Winnable when the Eight of diamonds is out already.
BoardText nineOfClubsBoard(const std::string& fifthColumn, const std::string& stock) {
  BoardText t;
  t.columns = {"[10H] [JS] [4S] [8C] [9C] 8H 7S", "KC QD JC 10D", "KD QS JH 10C 9H", "KH QC JD 10S 9D 8S", "KS QH",
               fifthColumn, ""};
  t.stock = stock;
  t.home = {7, 7, 7, 3};
  return t;
}

TEST(ShutOut, ACardThatCanOnlyGoHomeKeepsTheCardBeneathDown) {
  struct Case {
    const char* name;
    std::string fifthColumn;
    std::string stock;
    Verdict expected;
  };
  const std::vector<Case> cases = {
      {"TheEightOfDiamondsHasNoWayOut", "", "9S 8D 5S 6S", Verdict::NotWinnable},
      {"TheEightOfDiamondsIsOut", "9S 8D", "5S 6S", Verdict::Winnable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Position p = board(nineOfClubsBoard(c.fifthColumn, c.stock));
    for (int draw : {1, 3}) expectBuriedVerdict(p, draw, c.expected, 200'000);
  }
}

TEST(ShutOut, TheBuriedCardsAreAskedAgainOnceTheCardOnARunChanges) {
  // With the Seven of spades still in the waste, the Eight of hearts can go
  // home and the board passes, the Nine of spades shut out all the same.
  // Played onto the Eight, the Seven leaves the face-down cards as they
  // were, and the board is lost.
  BoardText before = nineOfClubsBoard("", "9S 8D 5S 6S");
  before.columns[0] = "[10H] [JS] [4S] [8C] [9C] 8H";
  before.waste = "7S";
  const Position after = board(nineOfClubsBoard("", "9S 8D 5S 6S"));
  detail::forgetStuckAnswers();
  detail::SearchState s;
  ASSERT_TRUE(s.load(board(before), 1));
  EXPECT_FALSE(detail::provablyStuck(s));
  ASSERT_TRUE(s.load(after, 1));
  EXPECT_TRUE(detail::provablyStuck(s));
}

TEST(ShutOut, ALargeLossDrawingOneFalls) {
  // Random deal 822 drawing one is lost. Before boards like the one above
  // were seen to be stuck, its proof took over seven million positions.
  detail::ProofSearch proof;
  proof.begin(*Position::fromDeal(randomDeal(822)), 1);
  EXPECT_EQ(proof.spend(200'000, {}), detail::SearchOutcome::Exhausted);
}

}  // namespace
}  // namespace klondike::solver::testing
