// Boards lost because a stock card that could free the buried cards never
// comes round before they turn.

#include <gtest/gtest.h>

#include "board_text.h"
#include "buried_core.h"
#include "buried_verdict.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

// The Four of spades turns only once the Eight of clubs leaves it, and with
// both red Nines beneath, the Eight goes home: the Seven of diamonds on it,
// the Eight of spades having no red Nine either, must be home first, and
// the Six of spades, with its Four buried, must then lie on the Seven of
// hearts. So the Six of hearts has left the Seven of hearts, and with the
// Seven of clubs home it lies on the Seven of spades or is home. Drawing
// three, the Seven of spades comes round only once the Eight of spades
// before it or the Queen of diamonds just after it leaves, and neither can
// before the turn (the Nine of diamonds is buried): the Six of hearts is
// home, and the Five of spades, never home with its Four buried, has no red
// Six left. Winnable when the Seven of spades does come round.
BoardText sevenOfSpadesBoard(const std::string& waste) {
  BoardText t;
  t.columns = {"KD QS", "KS QH", "[7H] 6H 5S", "JC 10D 9C 8D", "KH QC JD 10S", "",
               "[KC] [JH] [JS] [9D] [9H] [4S] 8C 7D 6S"};
  t.stock = "8H 9S 10H 5H 7C";
  t.waste = waste;
  t.home = {6, 6, 4, 2};
  return t;
}

TEST(StockBeforeTurn, AStockCardThatNeverComesRoundKeepsTheCardsBuried) {
  struct Case {
    const char* name;
    std::string waste;
    int draw;
    Verdict expected;
  };
  const std::vector<Case> cases = {
      {"TheSevenOfSpadesNeverComesRound", "8S 7S QD 3S 10C", 3, Verdict::NotWinnable},
      {"DrawingOneEveryCardComesRound", "8S 7S QD 3S 10C", 1, Verdict::Winnable},
      {"TheTapsBringTheSevenOfSpades", "8S QD 7S 3S 10C", 3, Verdict::Winnable},
      {"TheSevenOfSpadesIsTheWasteTop", "8S QD 3S 10C 7S", 3, Verdict::Winnable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectBuriedVerdict(board(sevenOfSpadesBoard(c.waste)), c.draw, c.expected, 200'000);
  }
}

TEST(StockBeforeTurn, ADealLostToItsFirstStockCardNeedsNoSearch) {
  // Random deal 430. The Ten of spades, on the buried Jack of clubs, leaves
  // only onto a red Jack, both buried, or home, which needs the Four of
  // spades. Drawing three, that card is first in the stock and comes round
  // only once the Ten of clubs after it leaves, which it never can with
  // both red Jacks and its Ace buried. The Ten of diamonds, on the buried
  // Jack of hearts, finds both black Jacks buried under the Ten of spades,
  // so it must go home as the Jack turns, and the cards lying on it leave
  // no way to that. Drawing one the Four of spades comes round at once.
  const Position p = *Position::fromDeal(randomDeal(430));
  SolveOptions options;
  options.maxStates = 1000;
  options.draw = 3;
  const SolveResult three = solve(p, options);
  EXPECT_EQ(three.verdict, Verdict::NotWinnable);
  EXPECT_EQ(three.stats.states, 0u);
  options.draw = 1;
  options.maxStates = 200'000;
  const SolveResult one = solve(p, options);
  ASSERT_EQ(one.verdict, Verdict::Winnable);
  EXPECT_EQ(replayWins(p, 1, one.moves), "");
}

}  // namespace
}  // namespace klondike::solver::testing
