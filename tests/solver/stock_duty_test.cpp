// Drawing three, a stock card put out onto the tableau must be used by the
// next step, or another card taken out of the stock.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board_text.h"
#include "klondike_solver/solver.h"
#include "move_gen.h"
#include "reference_search.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

using detail::SearchState;
using detail::Step;
using detail::StepKind;

// Hearts from the Eight up and spades from the Ten up are left. Drawing
// three, the stock shows the Nine and the Queen of hearts; the Eight shows
// only once the Nine is out, and the Nine can only go onto the Ten of
// spades. The Kings of diamonds and clubs (columns 3 and 4) hide the Queens.
BoardText eightUnderTheNine() {
  return {{"[JS] [10H] 10S", "[KH] [QS] JH", "[QC] KD", "[QD] KC"}, "QH 9H 8H KS", "", {11, 11, 7, 9}};
}

std::vector<Step> stepsFrom(const SearchState& s) {
  std::vector<Step> steps;
  detail::StepOrder order;
  detail::generateSteps(s, steps, order);
  return steps;
}

TEST(StockCardOut, AnotherStockCardNextStillWins) {
  // The Eight comes out of the stock only after the Nine, and goes home
  // while the Nine lies on the Ten waiting for it.
  const Position p = board(eightUnderTheNine());
  ASSERT_EQ(p.validate(), "");
  ASSERT_EQ(referenceWinnable(p, 3, 1'000'000).verdict, ReferenceVerdict::Winnable);
  const SolveResult r = solve(p, {.draw = 3, .maxStates = 1'000'000});
  ASSERT_EQ(r.verdict, Verdict::Winnable) << verdictName(r.verdict);
  EXPECT_EQ(replayWins(p, 3, r.moves), "");
}

TEST(StockCardOut, HoldsBackOnlyMovesThatCouldComeFirst) {
  SearchState s;
  ASSERT_TRUE(s.load(board(eightUnderTheNine()), 3));
  const Card nine = card("9H");
  auto kingLeavesQueen = [](const Step& x) { return x.kind == StepKind::TableauToTableau && x.a == 2; };
  const std::vector<Step> before = stepsFrom(s);
  ASSERT_TRUE(std::any_of(before.begin(), before.end(), kingLeavesQueen));
  const auto out = std::find_if(before.begin(), before.end(),
                                [&](const Step& x) { return x.kind == StepKind::StockToTableau && x.c == nine; });
  ASSERT_NE(out, before.end());
  s.apply(*out);
  ASSERT_EQ(s.followUp().duty, detail::Duty::Out);
  // The King's move could come first; the Eight, shown only now, may not.
  const std::vector<Step> after = stepsFrom(s);
  EXPECT_FALSE(std::any_of(after.begin(), after.end(), kingLeavesQueen));
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const Step& x) {
    return x.kind == StepKind::StockToFoundation && x.c == card("8H");
  }));
  for (const Step& x : after) {
    // Here no move owes one of its own: every step left takes a card from
    // the stock or lays one on the Nine.
    const bool stock = x.kind == StepKind::StockToTableau || x.kind == StepKind::StockToFoundation;
    const bool ontoNine = x.kind != StepKind::TableauToFoundation && !stock && s.column(x.b).top() == nine;
    EXPECT_TRUE(stock || ontoNine) << "kind " << static_cast<int>(x.kind) << " card " << int{x.c};
  }
  // A board owing the duty hashes as the same board owing nothing.
  EXPECT_EQ(s.hash(), s.boardHash());
}

TEST(StockCardOut, KeysWorkedOutAheadMatchTheStepsPlayed) {
  // Through a chain of stock steps: every step from a board owing the duty
  // hashes ahead as it does once played.
  SearchState s;
  ASSERT_TRUE(s.load(board(eightUnderTheNine()), 3));
  int checked = 0;
  for (int depth = 0; depth < 3; ++depth) {
    const std::vector<Step> steps = stepsFrom(s);
    for (const Step& x : steps) {
      std::uint64_t hash = 0, boardKey = 0;
      if (!s.keysAfter(x, hash, boardKey)) continue;
      const detail::StepUndo u = s.apply(x);
      EXPECT_EQ(hash, s.hash());
      EXPECT_EQ(boardKey, s.followUp().duty == detail::Duty::None ? 0 : s.boardHash());
      EXPECT_TRUE(s.recordsAgree());
      s.undo(x, u);
      ++checked;
    }
    const auto next = std::find_if(steps.begin(), steps.end(),
                                   [](const Step& x) { return x.kind == StepKind::StockToTableau; });
    if (next == steps.end()) break;
    s.apply(*next);
  }
  EXPECT_GT(checked, 3);
}

}  // namespace
}  // namespace klondike::solver::testing
