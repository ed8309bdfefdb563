// The fresh searches on seeded random deals, best-first and depth-first:
// every win they report replays by the test's own rules, and a run number
// always searches the same way while different run numbers search
// differently; under a memory limit a run searches the same way until the
// limit stops it, and gives back all it took.

#include <gtest/gtest.h>

#include "fresh_search.h"
#include "klondike_solver/random_deal.h"
#include "line_builder.h"
#include "replayer.h"
#include "zeroed_memory.h"

namespace klondike::solver::testing {
namespace {

constexpr int kDeals = 20;

std::vector<Move> movesOf(const Position& start, int draw, const detail::FreshSearch& f) {
  detail::LineBuilder builder(start, draw);
  for (const detail::Step& step : f.opening()) builder.add(step);
  for (const detail::Step& step : f.line()) builder.add(step);
  EXPECT_TRUE(builder.finish());
  return builder.moves();
}

using Strategy = detail::FreshSearch::Strategy;

struct Hunt {
  int draw;
  Strategy strategy;
};

std::string nameOf(const Hunt& h) {
  return std::string(h.strategy == Strategy::BestFirst ? "BestFirst" : "DepthFirst") + "Draw" +
         std::to_string(h.draw);
}

class FreshSearchDeals : public ::testing::TestWithParam<Hunt> {};

TEST_P(FreshSearchDeals, WinsReplayAndRunsAreRepeatable) {
  const int draw = GetParam().draw;
  const Strategy strategy = GetParam().strategy;
  detail::SearchLimits limits;
  limits.maxStates = 50'000;
  detail::FreshSearch a;
  detail::FreshSearch b;
  int wins = 0;
  int differing = 0;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const auto start = *Position::fromDeal(deal);
    for (int run = 1; run <= 2; ++run) {
      a.clearStats();
      b.clearStats();
      const auto first = a.run(start, draw, run, limits, nullptr, 0, strategy);
      const auto again = b.run(start, draw, run, limits, nullptr, 0, strategy);
      ASSERT_NE(first, detail::SearchOutcome::Exhausted) << "deal " << seed;
      EXPECT_EQ(first, again) << "deal " << seed << " run " << run;
      EXPECT_EQ(a.stats().states, b.stats().states) << "deal " << seed << " run " << run;
      if (first != detail::SearchOutcome::Won) continue;
      ++wins;
      EXPECT_EQ(replayWins(deal, draw, movesOf(start, draw, a)), "") << "deal " << seed << " run " << run;
    }
    a.clearStats();
    b.clearStats();
    a.run(start, draw, 1, limits, nullptr, 0, strategy);
    b.run(start, draw, 2, limits, nullptr, 0, strategy);
    if (a.stats().states != b.stats().states || a.line().size() != b.line().size()) ++differing;
  }
  // Most of these deals are won within the budget; far fewer means the
  // search or its score went wrong.
  EXPECT_GE(wins, kDeals);
  // Restarts are only worth something if they search differently.
  EXPECT_GE(differing, kDeals / 2);
}

// Probes: short depth-first runs one after another within one budget.
// Their wins replay, the same calls after clearStats() search the same way,
// and a call goes on past the probes of the last one: two calls in a row
// win where one call with half the budget does not.
TEST(SolverFreshProbes, WinsReplayAndCallsGoOnWhereTheLastStopped) {
  constexpr int kDraw = 3;
  detail::SearchLimits limits;
  // Small enough that some deals need the probes of a second call (deals 1
  // and 7 at this size); most are won within the first.
  limits.maxStates = 2'000;
  detail::FreshSearch a;
  detail::FreshSearch b;
  int wins = 0;
  int wonOnlyOnSecondCall = 0;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const auto start = *Position::fromDeal(deal);
    a.clearStats();
    b.clearStats();
    auto first = a.probe(start, kDraw, 0, limits);
    ASSERT_EQ(b.probe(start, kDraw, 0, limits), first) << "deal " << seed;
    EXPECT_EQ(a.stats().states, b.stats().states) << "deal " << seed;
    if (first != detail::SearchOutcome::Won) {
      // A depth-first search looks at its budget after each position it
      // expands, so boards found stuck just then may take it a little past.
      EXPECT_GE(a.stats().states, limits.maxStates) << "deal " << seed;
      first = a.probe(start, kDraw, 0, limits);
      if (first == detail::SearchOutcome::Won) ++wonOnlyOnSecondCall;
    }
    if (first != detail::SearchOutcome::Won) continue;
    ++wins;
    EXPECT_EQ(replayWins(deal, kDraw, movesOf(start, kDraw, a)), "") << "deal " << seed;
  }
  EXPECT_GE(wins, kDeals / 2);
  EXPECT_GE(wonOnlyOnSecondCall, 1);
}

// A hunt's runs: best-first, but drawing three the second run and every
// other one from the sixth probe instead. Each run of a new hunt must
// search exactly as the search it stands for, and the deals are chosen so
// that the two kinds come apart at this budget.
TEST(SolverFreshHunt, RunsProbeOrSearchBestFirstByTheirNumber) {
  struct Case {
    int draw;
    int run;
    bool probes;
  };
  const std::vector<Case> cases{{3, 1, false}, {3, 2, true},  {3, 3, false}, {3, 4, false}, {3, 5, false},
                                {3, 6, true},  {3, 7, false}, {3, 8, true},  {1, 2, false}, {1, 6, false}};
  detail::SearchLimits limits;
  limits.maxStates = 3'000;
  int apart = 0;
  for (int seed = 1; seed <= 6; ++seed) {
    const auto start = *Position::fromDeal(randomDeal(static_cast<std::uint64_t>(seed)));
    for (const Case& c : cases) {
      detail::FreshSearch hunt;
      detail::FreshSearch probe;
      detail::FreshSearch bestFirst;
      const auto outcome = hunt.hunt(start, c.draw, c.run, limits);
      const auto probed = probe.probe(start, c.draw, 0, limits);
      const auto searched = bestFirst.run(start, c.draw, c.run, limits);
      const detail::FreshSearch& meant = c.probes ? probe : bestFirst;
      EXPECT_EQ(outcome, c.probes ? probed : searched) << "deal " << seed << " run " << c.run;
      EXPECT_EQ(hunt.stats().states, meant.stats().states) << "deal " << seed << " run " << c.run;
      EXPECT_EQ(hunt.line().size(), meant.line().size()) << "deal " << seed << " run " << c.run;
      if (probed != searched || probe.stats().states != bestFirst.stats().states) ++apart;
    }
  }
  // Otherwise the checks above could not tell the two kinds of run apart.
  EXPECT_GE(apart, static_cast<int>(cases.size()));
}

// Deal 524 drawing three is not won within these budgets, so every run
// spends all it may.
class FreshSearchMemory : public ::testing::TestWithParam<Strategy> {};

TEST_P(FreshSearchMemory, StaysWithinTheLimitAndGivesAllBack) {
  const Strategy strategy = GetParam();
  const auto start = *Position::fromDeal(randomDeal(524));
  // A depth-first run stores little beside its table: it needs more
  // positions to pass the same limits.
  const std::uint64_t kBudget = strategy == Strategy::BestFirst ? 150'000 : 600'000;
  detail::SearchLimits limits;
  limits.maxStates = kBudget;
  detail::FreshSearch free;
  ASSERT_EQ(free.run(start, 3, 1, limits, nullptr, 0, strategy), detail::SearchOutcome::OutOfBudget);
  // Depth-first, boards found stuck at the end may take it a little past.
  ASSERT_GE(free.stats().states, kBudget);
  ASSERT_LT(free.stats().states, kBudget + 1000);
  EXPECT_FALSE(free.ranOutOfMemory());

  struct Case {
    std::size_t limitBytes;
    std::size_t leave;  // what the run must leave of the limit to others
    bool fits;          // whether the run's table and queue fit in what it may take
  };
  constexpr std::size_t kMB = std::size_t{1} << 20;
  const std::vector<Case> cases{
      {1024 * kMB, 0, true}, {4 * kMB, 0, false}, {kMB, 0, false}, {1028 * kMB, 1024 * kMB, false}};
  std::vector<std::uint64_t> reached;
  for (const Case& c : cases) {
    detail::MemoryLimit memory(c.limitBytes);
    detail::FreshSearch f;
    EXPECT_EQ(f.run(start, 3, 1, limits, &memory, c.leave, strategy), detail::SearchOutcome::OutOfBudget)
        << c.limitBytes;
    EXPECT_EQ(f.ranOutOfMemory(), !c.fits) << c.limitBytes;
    if (c.fits) {
      EXPECT_EQ(f.stats().states, free.stats().states);
    } else {
      EXPECT_LT(f.stats().states, kBudget) << c.limitBytes;
      EXPECT_LE(f.tableBytes(), c.limitBytes - c.leave) << c.limitBytes;
    }
    // What the first run held is back, and no more than a little stays
    // with the search outside the limit: a second run goes just as far.
    EXPECT_LE(f.heldBytes(), 3 * kMB) << c.limitBytes;
    const std::uint64_t first = f.stats().states;
    reached.push_back(first);
    f.clearStats();
    f.run(start, 3, 1, limits, &memory, c.leave, strategy);
    EXPECT_EQ(f.stats().states, first) << c.limitBytes;
    EXPECT_TRUE(memory.take(c.limitBytes)) << c.limitBytes;
  }
  // Leaving all but 4 MB to others is a limit of 4 MB.
  EXPECT_EQ(reached[3], reached[1]);
}

INSTANTIATE_TEST_SUITE_P(Solver, FreshSearchDeals,
                         ::testing::Values(Hunt{1, Strategy::BestFirst}, Hunt{3, Strategy::BestFirst},
                                           Hunt{3, Strategy::DepthFirst}),
                         [](const auto& info) { return nameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(Solver, FreshSearchMemory, ::testing::Values(Strategy::BestFirst, Strategy::DepthFirst),
                         [](const auto& info) {
                           return info.param == Strategy::BestFirst ? "BestFirst" : "DepthFirst";
                         });

}  // namespace
}  // namespace klondike::solver::testing
