// The depth-first order that tries emptying a column first while a King
// lies on face-down cards: it changes the first step only on such boards,
// on all of them when the order is not shuffled and on about half when it
// is, and a search still wins with it from a board that needs that column.

#include <gtest/gtest.h>

#include <vector>

#include "board_text.h"
#include "depth_first.h"
#include "opening.h"
#include "state_table.h"

namespace klondike::solver::testing {
namespace {

// The Five of spades alone in T1 can go onto the Six of hearts, emptying
// T1; the Nine of diamonds onto the Ten of clubs, or the Six of hearts onto
// the Seven of clubs, each turn a card and come first in the usual order.
// With `kingOnDown` the King of hearts lies on T0's face-down cards,
// without it he waits in the stock and T0 holds only the Queen on them.
Position emptyingBoard(bool kingOnDown) {
  BoardText t;
  t.columns = {kingOnDown ? "[2C] [3C] KH QS" : "[2C] [3C] QS", "5S", "[2D] 6H", "[2H] 9D", "[2S] [3D] 10C",
               "[3H] 4C", "[3S] 7C"};
  t.stock = std::string(kingOnDown ? "" : "KH ") +
            "5C 6C 8C 9C JC QC KC 4D 5D 6D 7D 8D 10D JD QD KD 4H 5H 7H 8H 9H 10H JH QH "
            "4S 6S 7S 8S 9S 10S JS KS";
  t.home = {1, 1, 1, 1};
  return board(t);
}

// The first step a depth-first search takes from `p`, drawing three with
// the shortcuts of the fresh searches and no shuffling.
detail::Step firstStep(const Position& p, bool kingRoomFirst, detail::StepOrder order = {}) {
  detail::SearchState s;
  s.setShortcuts(true);
  std::vector<detail::Step> opening;
  EXPECT_TRUE(detail::loadStart(s, p, 3, opening));
  detail::StateTable table;
  table.reset();
  detail::DepthFirstSearch search;
  search.setKingRoomFirst(kingRoomFirst);
  detail::SearchLimits limits;
  limits.maxStates = 2;  // the start and its first child
  detail::RunStats stats;
  std::vector<detail::Step> line;
  EXPECT_EQ(search.run(s, table, limits, order, stats, line), detail::SearchOutcome::OutOfBudget);
  search.lineSoFar(line);
  EXPECT_FALSE(line.empty());
  return line.empty() ? detail::Step{} : line.front();
}

bool emptiesT1(const detail::Step& s) {
  return s.kind == detail::StepKind::TableauToTableau && s.a == 1 && s.b == 2 && s.c == 1;
}

TEST(KingRoomFirst, EmptiesAColumnFirstOnlyWhileAKingLiesOnFaceDownCards) {
  struct Case {
    bool kingOnDown;
    bool kingRoomFirst;
    bool expectEmptying;
  };
  for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, true, false},
                       Case{false, false, false}}) {
    const Position p = emptyingBoard(c.kingOnDown);
    ASSERT_EQ(p.validate(), "");
    const detail::Step first = firstStep(p, c.kingRoomFirst);
    EXPECT_EQ(emptiesT1(first), c.expectEmptying)
        << "king on face-down cards " << c.kingOnDown << ", emptying first " << c.kingRoomFirst;
    // Off, and on a board it leaves alone, the search starts by turning a
    // card in T2 or T3.
    if (!c.expectEmptying) {
      EXPECT_EQ(first.kind, detail::StepKind::TableauToTableau);
      EXPECT_TRUE(first.a == 2 || first.a == 3) << "from T" << int{first.a};
    }
  }
}

// Shuffled as the probes shuffle, the first step empties T1 on about half
// the seeds: some of them but not all, and never with the order off.
TEST(KingRoomFirst, ShuffledOrdersPutItFirstOnAboutHalfTheBoards) {
  const Position p = emptyingBoard(true);
  int on = 0;
  int off = 0;
  constexpr int kSeeds = 64;
  for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
    on += emptiesT1(firstStep(p, true, detail::StepOrder(seed * 0x9E3779B97F4A7C15ULL, 300))) ? 1 : 0;
    off += emptiesT1(firstStep(p, false, detail::StepOrder(seed * 0x9E3779B97F4A7C15ULL, 300))) ? 1 : 0;
  }
  EXPECT_GE(on, kSeeds / 4) << on << " of " << kSeeds;
  EXPECT_LE(on, kSeeds * 3 / 4) << on << " of " << kSeeds;
  EXPECT_EQ(off, 0);
}

// With the order on, the same search still plays the board out: once T1 is
// empty the King must come in, and the rest of the board follows.
TEST(KingRoomFirst, SearchStillWinsTheBoard) {
  detail::SearchState s;
  s.setShortcuts(true);
  std::vector<detail::Step> opening;
  ASSERT_TRUE(detail::loadStart(s, emptyingBoard(true), 3, opening));
  detail::StateTable table;
  table.reset();
  detail::DepthFirstSearch search;
  search.setKingRoomFirst(true);
  detail::StepOrder order;
  detail::SearchLimits limits;
  limits.maxStates = 200'000;
  detail::RunStats stats;
  std::vector<detail::Step> line;
  ASSERT_EQ(search.run(s, table, limits, order, stats, line), detail::SearchOutcome::Won);
  ASSERT_FALSE(line.empty());
  EXPECT_TRUE(emptiesT1(line.front()));
}

}  // namespace
}  // namespace klondike::solver::testing
