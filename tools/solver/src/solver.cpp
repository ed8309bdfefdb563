#include "klondike_solver/solver.h"

#include <algorithm>

#include "best_first.h"
#include "deadlock.h"
#include "depth_first.h"
#include "line_builder.h"
#include "move_gen.h"
#include "search_limits.h"
#include "search_state.h"
#include "state_table.h"

namespace klondike::solver {

using namespace detail;

const char* verdictName(Verdict v) {
  switch (v) {
    case Verdict::Winnable: return "winnable";
    case Verdict::NotWinnable: return "not winnable";
    case Verdict::Undecided: return "undecided";
    case Verdict::Invalid: return "invalid";
  }
  return "?";
}

namespace {

// The first run is short and most deals end there. A deal that needs more
// is searched again and again with budgets that grow each time, alternating
// depth-first and best-first search and shuffling the step order a little,
// because the cost of finding a win depends wildly on the first few choices.
// The last run gets everything left, so a proof of no win is still possible.
constexpr std::uint64_t kFirstRunStates = 4000;
constexpr double kRunGrowth = 1.6;
constexpr int kShuffle = 300;

}  // namespace

struct Solver::Impl {
  SearchState state;
  StateTable table;
  DepthFirstSearch depthFirst;
  BestFirstSearch bestFirst;

  // The starting board with its safe moves played, which every run shares.
  bool prepare(const Position& start, int draw, std::vector<Step>& opening) {
    if (!state.load(start, draw)) return false;
    opening.clear();
    Step step{};
    while (findSafeStep(state, step)) {
      opening.push_back(step);
      state.apply(step);
    }
    return true;
  }

  static void buildLine(const Position& start, int draw, const std::vector<Step>& steps, SolveResult& result) {
    LineBuilder line(start, draw);
    for (const Step& step : steps) line.add(step);
    if (!line.finish()) return;  // cannot happen: the finish rule always works
    result.verdict = Verdict::Winnable;
    result.moves = std::move(line.moves());
    result.stats.stockPasses = line.stockPasses();
  }

  SolveResult solve(const Position& start, const SolveOptions& options) {
    const auto began = Clock::now();
    SolveResult result;
    SolveStats& stats = result.stats;
    auto finish = [&]() -> SolveResult {
      stats.millis = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      return std::move(result);
    };
    std::vector<Step> opening;
    if (!prepare(start, options.draw, opening)) {
      result.verdict = Verdict::Invalid;
      return finish();
    }
    if (provablyStuck(state)) {
      result.verdict = Verdict::NotWinnable;
      return finish();
    }

    SearchLimits limits;
    if (options.maxMillis > 0) {
      limits.hasDeadline = true;
      limits.deadline = began + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double, std::milli>(options.maxMillis));
    }
    std::uint64_t runStates = kFirstRunStates;
    std::vector<Step> line;
    // Drawing one can reach every stock card drawing three can, so a deal
    // lost drawing one is lost drawing three too, and that proof is often
    // far cheaper. Tried alongside until drawing one turns out winnable.
    bool tryDrawOne = options.draw == 3;
    for (int run = 0;; ++run) {
      const bool lastRun = options.maxStates > 0 && stats.states + runStates * 3 >= options.maxStates;
      limits.maxStates = lastRun ? options.maxStates - stats.states : runStates;
      RunStats r;
      const SearchOutcome outcome = runOnce(start, options.draw, run, limits, r, stats, opening, line);
      if (outcome == SearchOutcome::Won) {
        opening.insert(opening.end(), line.begin(), line.end());
        stats.searchSteps = static_cast<int>(opening.size());
        buildLine(start, options.draw, opening, result);
        return finish();
      }
      if (outcome == SearchOutcome::Exhausted) {
        result.verdict = r.depthLimited ? Verdict::Undecided : Verdict::NotWinnable;
        return finish();
      }
      if (tryDrawOne && !lastRun && !timeUp(limits)) {
        RunStats one;
        std::vector<Step> unused;
        const SearchOutcome relaxed = runOnce(start, 1, run, limits, one, stats, unused, line);
        if (relaxed == SearchOutcome::Won) tryDrawOne = false;
        if (relaxed == SearchOutcome::Exhausted && !one.depthLimited) {
          result.verdict = Verdict::NotWinnable;
          return finish();
        }
      }
      if (lastRun || timeUp(limits)) {
        result.verdict = Verdict::Undecided;
        return finish();
      }
      runStates = static_cast<std::uint64_t>(static_cast<double>(runStates) * kRunGrowth);
    }
  }

  static bool timeUp(const SearchLimits& limits) { return limits.hasDeadline && Clock::now() > limits.deadline; }

  // One search run from the start, depth-first on even runs and best-first
  // on odd ones, the step order shuffled after the first.
  SearchOutcome runOnce(const Position& start, int draw, int run, const SearchLimits& limits, RunStats& r,
                        SolveStats& stats, std::vector<Step>& opening, std::vector<Step>& line) {
    prepare(start, draw, opening);
    table.reset();
    StepOrder order = run == 0 ? StepOrder() : StepOrder(0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(run), kShuffle);
    const SearchOutcome outcome = run % 2 == 0 ? depthFirst.run(state, table, limits, order, r, line)
                                               : bestFirst.run(state, table, limits, order, r, line);
    stats.states += r.states;
    stats.expanded += r.expanded;
    stats.deadEnds += r.deadEnds;
    stats.maxDepth = std::max(stats.maxDepth, r.maxDepth);
    stats.depthLimited = stats.depthLimited || r.depthLimited;
    stats.tableBytes = std::max(stats.tableBytes, table.bytes());
    return outcome;
  }
};

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;

SolveResult Solver::solve(const Position& start, const SolveOptions& options) {
  return impl_->solve(start, options);
}

SolveResult solve(const Position& start, const SolveOptions& options) {
  Solver solver;
  return solver.solve(start, options);
}

}  // namespace klondike::solver
