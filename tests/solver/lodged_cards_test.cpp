// Boards lost because the cards a column's own earlier turns put out stay
// in the columns, and because a card can stay on the card beneath it when
// its other holder can only come through the cards beneath it.

#include <gtest/gtest.h>

#include "board_text.h"
#include "buried_core.h"
#include "buried_verdict.h"
#include "klondike_solver/solver.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

struct Case {
  const char* name;
  BoardText board;
  Verdict expected;
};

// A lost board must be called stuck as it stands (no position searched),
// and a winnable one must not be, for both draws.
void expectVerdicts(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Position p = board(c.board);
    for (int draw : {1, 3}) expectBuriedVerdict(p, draw, c.expected, 500'000);
  }
}

// The Eight of diamonds can leave the face-down Eight of clubs only for the
// Nine of spades, so that Nine is out when the Eight turns. With the Seven
// of spades kept on the Eight of diamonds by the Six of diamonds (its other
// Seven buried), the Nine never goes home, and it stays on a red Ten. Both
// red Tens can lie only on the Jack of clubs (the Jack of spades is buried),
// so only one of them is ever out, under the Nine of spades: the Nine of
// clubs, next to leave, finds no Ten to go to.
BoardText redTensBoard() {
  BoardText t;
  t.columns = {"KC QH JC", "KH QS JD 10C 9H 8S 7H", "KD QC JH 10S 9D", "KS", "", "6C 5D 4C",
               "[8H] [7C] [JS] [2D] [9C] [8C] 8D 7S 6D 5C 4D 3C"};
  t.stock = "10D 10H 7D 9S 3D QD";
  t.home = {2, 1, 6, 6};
  return t;
}

TEST(LodgedCards, TheCardAnEarlierTurnPutOutKeepsBothTwinsTaken) {
  Case lost{"OnlyTheJackOfClubsHoldsARedTen", redTensBoard(), Verdict::NotWinnable};
  Case jackOut{"TheJackOfSpadesIsOut", redTensBoard(), Verdict::Winnable};
  jackOut.board.columns[6] = "[8H] [7C] [2D] [9C] [8C] 8D 7S 6D 5C 4D 3C";
  jackOut.board.stock = "10D 10H 7D 9S 3D QD JS";
  Case sevenFree{"TheNineOfSpadesCanGoHome", redTensBoard(), Verdict::Winnable};
  sevenFree.board.columns[6] = "[8H] [7C] [JS] [2D] [9C] [8C] 8D";
  sevenFree.board.stock = "10D 10H 7D 9S 3D QD 7S 6D 5C 4D 3C";
  expectVerdicts({lost, jackOut, sevenFree});
}

// The Four of diamonds, never home, lies on the Five of spades. Its other
// Five, the Five of clubs, comes down only onto a red Six: the Six of
// hearts lies beneath the Four, and the Six of diamonds can only come onto
// the Seven of spades, beneath it too (the Seven of clubs is buried). So
// the Five of spades never goes home, nor does the Nine of spades, which
// the same red Tens as above then keep from the Nine of clubs.
BoardText fourOfDiamondsBoard() {
  BoardText t;
  t.columns = {"KC QD JC 10H", "KH QC JH 10S 9H 8S 7H 6S 5H 4S", "KD QS JD 10C 9D", "KS QH", "", "6C 5D",
               "[8H] [7C] [JS] [2D] [9C] [8C] 8D 7S 6H 5S 4D"};
  t.stock = "4H 10D 7D 9S 6D 3D";
  t.home = {5, 1, 3, 3};
  return t;
}

TEST(HeldInPlace, AHolderThatCanOnlyComeThroughTheCardsBeneathIsNoWayOut) {
  Case lost{"TheFiveOfClubsIsHome", fourOfDiamondsBoard(), Verdict::NotWinnable};
  Case inStock{"TheFiveOfClubsIsInTheStock", fourOfDiamondsBoard(), Verdict::NotWinnable};
  inStock.board.home = {4, 1, 3, 3};
  inStock.board.stock = "4H 10D 7D 9S 6D 3D 5C";
  Case sevenFree{"TheSevenOfClubsIsOut", fourOfDiamondsBoard(), Verdict::Winnable};
  sevenFree.board.columns[6] = "[8H] [7D] [JS] [2D] [9C] [8C] 8D 7S 6H 5S 4D";
  sevenFree.board.stock = "4H 10D 7C 9S 6D 3D";
  expectVerdicts({lost, inStock, sevenFree});
}

}  // namespace
}  // namespace klondike::solver::testing
