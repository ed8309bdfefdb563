// Cards that keep each other back until a buried card turns: two Eights
// each lying on the Nine the other needs, and, drawing three, stock cards
// that wait on each other through the columns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "buried_core.h"
#include "home_at_turn.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

using Mask = std::uint64_t;

detail::SearchState load(const BoardText& t) {
  const Position p = board(t);
  EXPECT_EQ(p.validate(), "");
  detail::SearchState s;
  EXPECT_TRUE(s.load(p, 3));
  return s;
}

// The Nine of hearts lies on a face-down King with the Eight of clubs on
// it; the Eight of spades lies on the Nine of diamonds. Hearts are home up
// to the Eight, so the Nine of hearts goes home as soon as it sheds its
// Eight.
BoardText crossedEights() {
  BoardText t;
  t.columns = {"[KS] 9H 8C", "[QS] 9D 8S", "KC QH JC 10H", "KH QC JH 10C", "KD", "QD", "JD 10S"};
  t.stock = "9C 9S JS 10D";
  t.home = {7, 8, 8, 7};
  return t;
}

TEST(HomeAtTurn, TwoCardsOnTheHoldersTheOtherNeedsKeepACardFromHome) {
  struct Case {
    const char* name;
    BoardText board;
    Mask homeless;
    bool ruledOut;
  };
  std::vector<Case> cases;
  // The Eight of clubs can only go onto the Nine of diamonds, whose Eight
  // of spades can only go onto the Nine of hearts, under the Eight of clubs.
  cases.push_back({"EachWaitsOnTheOther", crossedEights(), cardBits({"8C", "8S"}), true});
  // The Eight of spades may go home and clear the Nine of diamonds.
  cases.push_back({"OneOfThemGoesHome", crossedEights(), cardBits({"8C"}), false});
  {
    // Nothing lies on the Nine of diamonds.
    BoardText t = crossedEights();
    t.columns[1] = "[QS] 9D";
    t.stock += " 8S";
    cases.push_back({"TheNineIsFree", t, cardBits({"8C", "8S"}), false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const detail::SearchState s = load(c.board);
    EXPECT_EQ(detail::HomeAtTurn(s).ruledOut(card("9H"), c.homeless, 0), c.ruledOut);
  }
}

// From random deal 484 drawing three. The Six of spades lies first in the
// stock, behind the Queen of clubs, whose Kings are the King of hearts,
// buried at the floor, and the King of diamonds, which holds the Queen of
// spades: that Queen goes home only after the Six. So no spade from the Six
// up goes home until the King of hearts turns. The Eights of clubs and
// spades each lie on the Nine the other needs, so neither red Nine goes
// home; the Jack of hearts needs the Nine of hearts home to leave the
// Queen of spades; and the Jack of diamonds, on the Queen of diamonds
// above the Two of clubs, can go nowhere else.
BoardText lockedTens() {
  BoardText t;
  t.columns = {"JC 10D 9S 8D 7S 6H 5S 4D 3S",
               "KD QS",
               "6D",
               "[AD] [5C] 9H 8C 7D 6C 5D 4C 3D",
               "KS QH JS 10H 9C 8H 7C",
               "KC",
               "[KH] [2C] [QD] [JD] [4S] 10C 9D 8S 7H"};
  t.stock = "2D 10S 3C JH 5H";
  t.waste = "6S QC";
  t.home = {1, 0, 4, 2};
  return t;
}

TEST(BuriedCore, StockCardsKeptBackLockTheBuriedCards) {
  struct Case {
    const char* name;
    BoardText board;
    bool stuck;
  };
  std::vector<Case> cases;
  cases.push_back({"AsDealt", lockedTens(), true});
  {
    // With the Six on top of the waste the spades can go home.
    BoardText t = lockedTens();
    t.waste = "QC 6S";
    cases.push_back({"TheSixOnTop", t, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const detail::SearchState s = load(c.board);
    EXPECT_EQ(detail::BuriedCore(s).found(), c.stuck);
  }
}

}  // namespace
}  // namespace klondike::solver::testing
