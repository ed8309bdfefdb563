// The solver's winning lines on seeded random deals, checked move by move
// by the test's own rules.

#include <gtest/gtest.h>

#include "deadlock.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

constexpr int kDeals = 30;

class SeededDeals : public ::testing::TestWithParam<int> {};

TEST_P(SeededDeals, EveryWinningLineReplaysToAWin) {
  const int draw = GetParam();
  Solver solver;
  SolveOptions options;
  options.draw = draw;
  options.maxStates = 30'000;
  int wins = 0;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const SolveResult r = solver.solve(*Position::fromDeal(deal), options);
    if (r.verdict != Verdict::Winnable) continue;
    ++wins;
    EXPECT_EQ(replayWins(deal, draw, r.moves), "") << "deal " << seed;
    for (const Move& m : r.moves) {
      // One tap, one move: a draw takes what a single tap takes.
      if (m.kind == MoveKind::Draw) {
        EXPECT_LE(m.count, draw);
      }
    }
  }
  // Most deals are won within the budget; far fewer means a rule bug.
  EXPECT_GE(wins, kDeals / 2);
}

TEST_P(SeededDeals, NoBoardOnAWinningLineLooksStuck) {
  // The quick stuck test prunes the search; it must never fire on a board
  // that is still winnable, and every board along a winning line is.
  const int draw = GetParam();
  SolveOptions options;
  options.draw = draw;
  options.maxStates = 30'000;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const SolveResult r = solve(*Position::fromDeal(deal), options);
    if (r.verdict != Verdict::Winnable) continue;
    Replayer board(deal, draw);
    for (const Move& m : r.moves) {
      ASSERT_EQ(board.play(m), "");
      detail::SearchState s;
      ASSERT_TRUE(s.load(board.position(), draw));
      ASSERT_FALSE(detail::provablyStuck(s)) << "deal " << seed << " after " << describe(m);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Solver, SeededDeals, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

}  // namespace
}  // namespace klondike::solver::testing
