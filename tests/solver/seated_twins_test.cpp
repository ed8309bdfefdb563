// Two cards of one colour and rank kept from home, each lying on a holder,
// take both their holders: what a turn sends onto a holder counts at the
// turns after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "buried_core.h"
#include "klondike_solver/solver.h"
#include "search_state.h"
#include "seated_twins.h"

namespace klondike::solver::testing {
namespace {

std::uint64_t cardsOf(const std::vector<std::string>& names) {
  std::uint64_t m = 0;
  for (const std::string& n : names) m |= std::uint64_t{1} << card(n);
  return m;
}

TEST(SeatedTwins, OnlyBothTwinsTakeTheirHolders) {
  struct Case {
    std::vector<std::string> seated;
    std::vector<std::string> taken;
  };
  const Case cases[] = {
      {{"5C", "5S"}, {"6D", "6H"}},
      {{"QD", "QH"}, {"KC", "KS"}},
      {{"AC", "AS", "9H"}, {"2D", "2H"}},
      {{"5C"}, {}},
      {{"5C", "5D"}, {}},  // one black, one red: no holder in common
      {{"4H", "4D", "4S", "4C"}, {"5C", "5S", "5D", "5H"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::holdersTakenByTwins(cardsOf(c.seated)), cardsOf(c.taken)) << c.seated.front();
}

// From random deal 64 drawing three, late in its proof. With the Ace of
// spades and the Two of clubs buried, both black Fives can only lie on a
// red Six. The Nine of hearts turns only once the Five of spades leaves it
// for one; the Ace under it only once the Nine leaves for the Ten of
// spades, which needs the Nine of diamonds home, and the Six of diamonds
// with it, while the Five of clubs lies on it and the Five of spades on the
// other red Six. Nothing under the Nine of hearts ever turns.
BoardText fivesOnTheRedSixesBoard() {
  BoardText t;
  t.columns = {"KS QD JC 10H 9S 8H",
               "KD QC JH 10S 9D 8S 7H",
               "7D 6C 5H 4C",
               "6D 5C",
               "KH QS",
               "KC QH JS 10D 9C 8D 7C 6H",
               "[3C] [2C] [10C] [JD] [AS] [9H] 5S"};
  t.stock = "4S 6S 3S 2S";
  t.waste = "8C 7S";
  t.home = {1, 5, 4, 0};
  return t;
}

TEST(SeatedTwins, TheFirstTurnSeatsATwinForTheNext) {
  const Position p = board(fivesOnTheRedSixesBoard());
  ASSERT_EQ(p.validate(), "");
  detail::SearchState s;
  ASSERT_TRUE(s.load(p, 3));
  EXPECT_TRUE(detail::BuriedCore(s).found());
  SolveOptions options;
  options.draw = 3;
  options.maxStates = 2'000'000;
  EXPECT_EQ(solve(p, options).verdict, Verdict::NotWinnable);
}

}  // namespace
}  // namespace klondike::solver::testing
