// Boards lost because a card that must leave a lower card of a holder's
// suit can only go onto that holder, and then never leaves it: the holder
// never goes home.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "board_text.h"
#include "buried_core.h"
#include "klondike_solver/solver.h"
#include "replayer.h"
#include "search_state.h"
#include "tied_holders.h"

namespace klondike::solver::testing {
namespace {

using Mask = std::uint64_t;

Mask bits(std::initializer_list<const char*> names) {
  Mask m = 0;
  for (const char* n : names) m |= Mask{1} << card(n);
  return m;
}

// The Seven of clubs lies on the face-down Queen and Seven of diamonds. No
// club goes home (the Three is buried in the fifth column) and the Eight of
// hearts is buried too, so the Seven can only ever go onto the Eight of
// diamonds and stay there: that Eight never goes home. The Queen of spades
// can leave the Eight of hearts only for home (both Kings lie beneath it),
// which needs the Jack of spades home, and with no diamond above the Seven
// home both red Jacks can only lie on the Queen of clubs by then.
BoardText tiedEightBoard() {
  BoardText t;
  t.columns = {"KS QH JC 10D 9S 8D 7S 6H 5C",      "4S", "KC", "[JS] [6C] 9D 8S 7H 6S 5H 4C",
               "[7D] [QD] 7C 6D", "[4H] [3C] [KH] [KD] [8H] QS JH 10S", "QC JD 10C 9H 8C"};
  t.stock = "3S 10H 5S 9C";
  t.home = {2, 5, 3, 2};
  return t;
}

struct Case {
  const char* name;
  BoardText board;
  std::array<Verdict, 2> expected;  // drawing one, drawing three
};

TEST(TiedHolders, AHolderTakenForGoodBeforeItsLowerCardIsFreeNeverGoesHome) {
  Case lost{"TheEightOfDiamondsNeverGoesHome", tiedEightBoard(), {Verdict::NotWinnable, Verdict::NotWinnable}};
  // With a King of its own outside, the Queen of spades no longer needs
  // its suit home, and drawing one the board is won: the Eight of diamonds
  // staying in the columns must not be taken for a lost board.
  Case kingOut{"TheQueenOfSpadesHasAKing", tiedEightBoard(), {Verdict::Winnable, Verdict::NotWinnable}};
  kingOut.board.columns[2] = "KH";
  kingOut.board.columns[5] = "[4H] [3C] [KC] [KD] [8H] QS JH 10S";
  for (const Case& c : {lost, kingOut}) {
    SCOPED_TRACE(c.name);
    const Position p = board(c.board);
    ASSERT_EQ(p.validate(), "");
    for (int draw : {1, 3}) {
      SCOPED_TRACE(draw);
      const Verdict expected = c.expected[draw == 1 ? 0 : 1];
      detail::SearchState s;
      ASSERT_TRUE(s.load(p, draw));
      if (expected == Verdict::Winnable) {
        EXPECT_FALSE(detail::BuriedCore(s).found());
      }
      SolveOptions options;
      options.draw = draw;
      options.maxStates = 500'000;
      const SolveResult r = solve(p, options);
      ASSERT_EQ(r.verdict, expected);
      if (r.verdict == Verdict::Winnable) {
        EXPECT_EQ(replayWins(p, draw, r.moves), "");
      }
      // Lost as it stands, drawing one too: no position searched.
      if (c.board.columns == lost.board.columns) {
        EXPECT_EQ(r.stats.states, 0u);
      }
    }
  }
}

// The rule alone: the Seven of clubs must move, with the Eight of hearts
// out of play, over the Seven of diamonds.
TEST(TiedHolders, OnlyAOneHolderCardOverALowerCardOfItsSuitTiesIt) {
  struct Row {
    const char* name;
    Mask below;     // beneath the Seven of clubs
    Mask noHolder;  // never holds a card before the turn
    Mask tied;
  };
  const Row rows[] = {
      {"OverTheSevenOfDiamonds", bits({"7D", "QD"}), bits({"8H"}), bits({"8D"})},
      {"OverTheSixOfDiamonds", bits({"6D"}), bits({"8H"}), bits({"8D"})},
      {"BothEightsLeft", bits({"7D", "QD"}), 0, 0},
      {"OverAHigherDiamond", bits({"9D", "QD"}), bits({"8H"}), 0},
      {"OverTheEightItself", bits({"8D"}), bits({"8H"}), 0},
      {"NoHolderLeft", bits({"7D"}), bits({"8H", "8D"}), 0},
      {"OverALowHeartWithOnlyTheDiamondLeft", bits({"7H"}), bits({"8H"}), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::array<Mask, kCardCount> below{};
    below[card("7C")] = row.below;
    EXPECT_EQ(detail::TiedHolders::find(bits({"7C"}), below, row.noHolder), row.tied);
  }
}

}  // namespace
}  // namespace klondike::solver::testing
