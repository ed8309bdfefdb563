// Drawing three, a card whose one holder left is the card that moves at a
// buried card's turn either lies on it then, or never leaves the card it
// lies on before that turn.

#include <gtest/gtest.h>

#include <vector>

#include "board_text.h"
#include "buried_core.h"
#include "buried_verdict.h"
#include "klondike_solver/solver.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

// The Four of clubs lies on the face-down Five of hearts. The Three of
// hearts and the Three of diamonds, both kept from home (the Two of
// diamonds is buried, the Two of hearts waits in the stock), can lie only
// on it: the Four of spades is buried. Either one of them lies on the Four
// when it moves, or both stay where they are, on the face-down Queen of
// diamonds and Eight of diamonds, until then; that keeps the Four from
// going home as the Five turns as well. With the Four of spades out, the
// Threes have a place of their own and the board is won.
BoardText threesOnTheFourBoard() {
  BoardText t;
  t.columns = {"6S", "[4D] KD QC", "[4S] 6D", "[KS] [3C] 10H", "[KH] [8H] [5H] 4C", "[JD] [JS] [6C] [KC] [QD] 3H",
               "[AS] [5C] [QH] [2D] [8D] [3D] 10D"};
  t.stock = "2S 9H JH 7H 9D 6H 2C 4H 8S 7D 9C 8C 10C 3S AD 5S 9S 7S JC QS 10S 7C 5D 2H";
  t.home = {1, 0, 1, 0};
  return t;
}

struct Case {
  const char* name;
  BoardText board;
  Verdict expected;
};

TEST(SoleHolderAtTurn, ACardThatCanOnlyComeOntoTheMovingCardKeepsItFromHome) {
  Case lost{"BothThreesNeedTheFourOfClubs", threesOnTheFourBoard(), Verdict::NotWinnable};
  Case spadeOut{"TheFourOfSpadesIsOut", threesOnTheFourBoard(), Verdict::Winnable};
  spadeOut.board.columns[2] = "[6D] 4S";
  std::vector<Case> cases{lost, spadeOut};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectBuriedVerdict(board(c.board), 3, c.expected, 2'000'000);
  }
}

}  // namespace
}  // namespace klondike::solver::testing
