// The solver on seeded random deals: its winning lines checked move by
// move by the test's own rules, and its searches stopped and resumed or run
// side by side giving the same answers as in one go.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "deadlock.h"
#include "depth_first.h"
#include "klondike_solver/random_deal.h"
#include "line_builder.h"
#include "parallel_proof.h"
#include "proof_search.h"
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

TEST_P(SeededDeals, AResumedSearchSeesWhatOneRunSees) {
  // Stopped every few hundred positions and resumed, the depth-first search
  // must store exactly the positions one uninterrupted run stores: a
  // position skipped or searched twice on resuming changes the count.
  const int draw = GetParam();
  int compared = 0;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const auto start = *Position::fromDeal(deal);
    detail::SearchLimits budget;
    budget.maxStates = 60'000;

    detail::SearchState oneState;
    ASSERT_TRUE(oneState.load(start, draw));
    detail::StateTable oneTable;
    oneTable.reset();
    detail::DepthFirstSearch one;
    detail::StepOrder oneOrder;
    detail::RunStats oneStats;
    std::vector<detail::Step> oneLine;
    const auto whole = one.run(oneState, oneTable, budget, oneOrder, oneStats, oneLine);
    if (whole == detail::SearchOutcome::OutOfBudget) continue;

    detail::SearchState state;
    ASSERT_TRUE(state.load(start, draw));
    detail::StateTable table;
    table.reset();
    detail::DepthFirstSearch search;
    detail::StepOrder order;
    detail::RunStats stats;
    std::vector<detail::Step> line;
    detail::SearchLimits slice;
    slice.maxStates = 300;
    auto outcome = search.run(state, table, slice, order, stats, line);
    for (int resumes = 0; outcome == detail::SearchOutcome::OutOfBudget && resumes < 1000; ++resumes) {
      slice.maxStates = stats.states + 300;
      outcome = search.resume(state, table, slice, order, stats, line);
    }
    ++compared;
    EXPECT_EQ(outcome, whole) << "deal " << seed;
    EXPECT_EQ(stats.states, oneStats.states) << "deal " << seed;
    EXPECT_EQ(line.size(), oneLine.size()) << "deal " << seed;
  }
  EXPECT_GE(compared, kDeals / 2);
}

TEST_P(SeededDeals, SearchesSideBySideGiveTheSameAnswers) {
  // With threads the searches race; whichever answers, the answer is the
  // one a single thread gives, and a win still replays.
  const int draw = GetParam();
  SolveOptions single;
  single.draw = draw;
  single.maxStates = 400'000;
  SolveOptions threaded = single;
  threaded.threads = 3;
  Solver solver;
  int decided = 0;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const auto start = *Position::fromDeal(deal);
    const SolveResult a = solver.solve(start, single);
    const SolveResult b = solver.solve(start, threaded);
    if (a.verdict == Verdict::Undecided || b.verdict == Verdict::Undecided) continue;
    ++decided;
    EXPECT_EQ(a.verdict, b.verdict) << "deal " << seed;
    if (b.verdict == Verdict::Winnable) {
      EXPECT_EQ(replayWins(deal, draw, b.moves), "") << "deal " << seed;
    }
  }
  EXPECT_GE(decided, kDeals * 3 / 4);
}

TEST(SolverThreads, ProveALossOnlyOnceEveryThreadHasRunOut) {
  // Drawing one, random deal 465 is lost, and its proof needs a few hundred
  // thousand positions, so the proof runs on several threads sharing one
  // table. It must still end, with the loss.
  const auto start = *Position::fromDeal(randomDeal(465));
  Solver solver;
  // Twelve threads are more than the start has steps: most of them run out
  // at once and look for new positions deeper down.
  for (int threads : {2, 4, 12}) {
    SolveOptions options;
    options.threads = threads;
    options.maxStates = 3'000'000;
    const SolveResult r = solver.solve(start, options);
    EXPECT_EQ(r.verdict, Verdict::NotWinnable) << threads << " threads";
    EXPECT_GT(r.stats.states, 100'000u) << threads << " threads";
  }
}

TEST(SolverThreads, AWinFoundByAnyProofThreadReplays) {
  // Drawing one these deals are won some hundred thousand positions in.
  // Whichever thread wins, from the start or from a place it found deeper
  // down once its own search ran out, the line must replay from the start.
  for (int seed : {179, 794, 923}) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const auto start = *Position::fromDeal(deal);
    for (int threads : {4, 8}) {
      detail::ParallelProof proof;
      ASSERT_EQ(proof.run(start, 1, threads, {}, 5'000'000), detail::SearchOutcome::Won) << "deal " << seed;
      detail::LineBuilder builder(start, 1);
      for (const detail::Step& step : proof.opening()) builder.add(step);
      for (const detail::Step& step : proof.line()) builder.add(step);
      ASSERT_TRUE(builder.finish()) << "deal " << seed;
      EXPECT_EQ(replayWins(deal, 1, builder.moves()), "") << "deal " << seed << ", " << threads << " threads";
    }
  }
}

TEST(SolverThreads, DrawingThreeOnManyThreadsWinsReplayAndLossesStand) {
  // On twelve threads, once the proof drawing one is over, the thread of
  // the hunt drawing one probes drawing three instead of joining the proof
  // drawing three.
  // Deals 1, 144 and 223 are won drawing three, whichever search wins them;
  // deal 116 is won drawing one but lost drawing three, and the proof
  // drawing three must still end on fewer threads.
  SolveOptions options;
  options.draw = 3;
  options.threads = 12;
  options.maxStates = 40'000'000;
  Solver solver;
  for (int seed : {1, 144, 223, 116}) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const SolveResult r = solver.solve(*Position::fromDeal(deal), options);
    if (seed == 116) {
      EXPECT_EQ(r.verdict, Verdict::NotWinnable);
      continue;
    }
    ASSERT_EQ(r.verdict, Verdict::Winnable) << "deal " << seed;
    EXPECT_EQ(replayWins(deal, 3, r.moves), "") << "deal " << seed;
  }
}

TEST(SolverThreads, LateThreadsJoinWithoutSpoilingTheAnswer) {
  // Threads held back until a flag is raised: raised from the start, while
  // the others search, or never. Drawing one deal 465 is lost and deal 179
  // won; neither answer may change, nor may threads that never join keep
  // the loss from being proved.
  enum class Join { AtOnce, Later, Never };
  for (Join when : {Join::AtOnce, Join::Later, Join::Never}) {
    for (int seed : {465, 179}) {
      const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
      const auto start = *Position::fromDeal(deal);
      std::atomic<bool> join{when == Join::AtOnce};
      std::thread raiser;
      if (when == Join::Later)
        raiser = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(3));
          join = true;
        });
      detail::ParallelProof proof;
      const auto outcome = proof.run(start, 1, 6, {}, 5'000'000, nullptr, 3, &join);
      if (raiser.joinable()) raiser.join();
      const auto label = "deal " + std::to_string(seed) + ", join " + std::to_string(static_cast<int>(when));
      if (seed == 465) {
        EXPECT_EQ(outcome, detail::SearchOutcome::Exhausted) << label;
        EXPECT_GT(proof.stats().states, 50'000u) << label;
        continue;
      }
      ASSERT_EQ(outcome, detail::SearchOutcome::Won) << label;
      detail::LineBuilder builder(start, 1);
      for (const detail::Step& step : proof.opening()) builder.add(step);
      for (const detail::Step& step : proof.line()) builder.add(step);
      ASSERT_TRUE(builder.finish()) << label;
      EXPECT_EQ(replayWins(deal, 1, builder.moves()), "") << label;
    }
  }
}

TEST(SolverShortcuts, FindWinsButNeverProveALoss) {
  // Drawing one, random deal 1112 is won, but not if every card brought
  // down from a foundation must be used by the very next move. The search
  // with that shortcut runs out of positions without a win; the proof
  // search, whose duties lose no win, must find one, and so must the solver.
  const auto deal = randomDeal(1112);
  const auto start = *Position::fromDeal(deal);
  detail::SearchState state;
  state.setShortcuts(true);
  ASSERT_TRUE(state.load(start, 1));
  detail::StateTable table;
  table.reset();
  detail::DepthFirstSearch search;
  detail::StepOrder order;
  detail::RunStats stats;
  std::vector<detail::Step> line;
  detail::SearchLimits limits;
  limits.maxStates = 2'000'000;
  ASSERT_EQ(search.run(state, table, limits, order, stats, line), detail::SearchOutcome::Exhausted);

  detail::ProofSearch proof;
  proof.begin(start, 1);
  EXPECT_EQ(proof.spend(2'000'000, {}), detail::SearchOutcome::Won);

  SolveOptions options;
  options.maxStates = 2'000'000;
  const SolveResult r = solve(start, options);
  ASSERT_EQ(r.verdict, Verdict::Winnable);
  EXPECT_EQ(replayWins(deal, 1, r.moves), "");
}

TEST(SolverReuse, OneSolverForManyDealsAnswersAsANewOne) {
  // The deal files are made by solvers each solving many deals in turn,
  // split over threads as they come: what a deal gets must not hang on
  // which deals its solver had before. Drawing three, deal 54 once took
  // 7977 positions after the deals before it and 7979 alone.
  SolveOptions options;
  options.draw = 3;
  options.maxStates = 100'000;
  Solver reused;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const auto start = *Position::fromDeal(randomDeal(seed));
    const SolveResult again = reused.solve(start, options);
    const SolveResult alone = Solver().solve(start, options);
    EXPECT_EQ(again.verdict, alone.verdict) << "deal " << seed;
    EXPECT_EQ(again.stats.states, alone.stats.states) << "deal " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Solver, SeededDeals, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

}  // namespace
}  // namespace klondike::solver::testing
