/*
 * Runs the buried-card test directly on a loaded search state, then the whole solver on the same
 * position, and holds both to one expected verdict.
 */
#include "buried_verdict.h"

#include <gtest/gtest.h>

#include "buried_core.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {

void expectBuriedVerdict(const Position& p, int draw, Verdict expected, std::uint64_t maxStates) {
  SCOPED_TRACE(draw);
  ASSERT_EQ(p.validate(), "");
  detail::SearchState s;
  ASSERT_TRUE(s.load(p, draw));
  EXPECT_EQ(detail::BuriedCore(s).found(), expected == Verdict::NotWinnable);
  SolveOptions options;
  options.draw = draw;
  options.maxStates = maxStates;
  const SolveResult r = solve(p, options);
  // Stops on a mismatch, so the branches below check only an expected result.
  ASSERT_EQ(r.verdict, expected);
  if (r.verdict == Verdict::NotWinnable) {
    EXPECT_EQ(r.stats.states, 0u);
  } else {
    EXPECT_EQ(replayWins(p, draw, r.moves), "");
  }
}

}  // namespace klondike::solver::testing
