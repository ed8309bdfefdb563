#include "klondike_solver/solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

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

// A proof search (depth-first, never restarted) runs first; most deals end
// within its first slice. A deal that needs more alternates it with short
// searches that start afresh, depth-first and best-first with the step
// order shuffled and budgets that grow each time, because the cost of
// finding a win depends wildly on the first few choices. The proof search
// keeps its place between slices and gets as much as the fresh searches,
// so a proof that no win exists costs about twice its own size.
constexpr std::uint64_t kFirstSlice = 4000;
constexpr double kSliceGrowth = 1.6;
constexpr int kShuffle = 300;

bool timeUp(const SearchLimits& limits) { return limits.hasDeadline && Clock::now() > limits.deadline; }

}  // namespace

// A depth-first search from the start that keeps its own board and table
// between slices of budget.
struct ProofSearch {
  int draw = 1;
  bool active = false;
  SearchState state;
  StateTable table;
  DepthFirstSearch search;
  StepOrder order;
  RunStats stats;
  std::vector<Step> opening;
  std::vector<Step> line;
  bool started = false;

  // Spends up to `states` more positions; the outcome of the whole search so far.
  SearchOutcome spend(std::uint64_t states, SearchLimits limits) {
    limits.maxStates = states > ~stats.states ? 0 : stats.states + states;
    if (!started) {
      started = true;
      table.reset();
      return search.run(state, table, limits, order, stats, line);
    }
    return search.resume(state, table, limits, order, stats, line);
  }
};

struct Solver::Impl {
  SearchState state;
  StateTable table;
  DepthFirstSearch depthFirst;
  BestFirstSearch bestFirst;
  // The proof search in the deal's own draw, and drawing three also one in
  // draw one: drawing one reaches every stock card drawing three can, so a
  // deal lost drawing one is lost drawing three too, and that proof is
  // often far cheaper.
  std::array<ProofSearch, 2> proofs;
  std::size_t freshTableBytes = 0;

  // Loads the starting board and plays its safe moves, which every search shares.
  static bool prepare(SearchState& s, const Position& start, int draw, std::vector<Step>& opening) {
    if (!s.load(start, draw)) return false;
    opening.clear();
    Step step{};
    while (findSafeStep(s, step)) {
      opening.push_back(step);
      s.apply(step);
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

  static void won(const Position& start, int draw, std::vector<Step> opening, const std::vector<Step>& line,
                  SolveResult& result) {
    opening.insert(opening.end(), line.begin(), line.end());
    result.stats.searchSteps = static_cast<int>(opening.size());
    buildLine(start, draw, opening, result);
  }

  static void addStats(SolveStats& stats, const RunStats& r, std::size_t tableBytes) {
    stats.states += r.states;
    stats.expanded += r.expanded;
    stats.deadEnds += r.deadEnds;
    stats.maxDepth = std::max(stats.maxDepth, r.maxDepth);
    stats.depthLimited = stats.depthLimited || r.depthLimited;
    stats.tableBytes = std::max(stats.tableBytes, tableBytes);
  }

  // One fresh search with its own budget and a shuffled step order,
  // depth-first or best-first by turns.
  SearchOutcome freshRun(const Position& start, int draw, int run, const SearchLimits& limits, RunStats& totals,
                         std::vector<Step>& opening, std::vector<Step>& line) {
    state.setShortcuts(true);
    prepare(state, start, draw, opening);
    table.reset();
    StepOrder order(0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(run), kShuffle);
    RunStats r;
    const SearchOutcome outcome = run % 2 == 0 ? depthFirst.run(state, table, limits, order, r, line)
                                               : bestFirst.run(state, table, limits, order, r, line);
    totals.states += r.states;
    totals.expanded += r.expanded;
    totals.deadEnds += r.deadEnds;
    totals.maxDepth = std::max(totals.maxDepth, r.maxDepth);
    freshTableBytes = std::max(freshTableBytes, table.bytes());
    // With shortcuts, running out of positions proves nothing.
    if (outcome == SearchOutcome::Exhausted) return SearchOutcome::OutOfBudget;
    return outcome;
  }

  SolveResult solve(const Position& start, const SolveOptions& options) {
    const auto began = Clock::now();
    SolveResult result;
    RunStats fresh;
    freshTableBytes = 0;
    for (ProofSearch& p : proofs) p.started = false;
    auto finish = [&](Verdict v) -> SolveResult {
      if (v != Verdict::Winnable) result.verdict = v;
      SolveStats& stats = result.stats;
      stats.millis = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      for (const ProofSearch& p : proofs)
        if (p.started) addStats(stats, p.stats, p.table.bytes());
      addStats(stats, fresh, freshTableBytes);
      return std::move(result);
    };

    std::vector<Step> opening;
    if (!prepare(state, start, options.draw, opening)) return finish(Verdict::Invalid);
    if (provablyStuck(state)) return finish(Verdict::NotWinnable);

    SearchLimits limits;
    if (options.maxMillis > 0) {
      limits.hasDeadline = true;
      limits.deadline = began + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double, std::milli>(options.maxMillis));
    }
    proofs[0].draw = options.draw;
    proofs[0].active = true;
    proofs[1].draw = 1;
    proofs[1].active = options.draw == 3;
    for (ProofSearch& p : proofs) {
      if (!p.active) continue;
      prepare(p.state, start, p.draw, p.opening);
      p.order = StepOrder();
      p.stats = {};
    }

    // What a proof search's outcome says about the deal, if anything.
    auto proofVerdict = [&](int i, SearchOutcome outcome) -> std::optional<Verdict> {
      ProofSearch& p = proofs[i];
      if (outcome == SearchOutcome::Won) {
        if (i == 0) {
          won(start, p.draw, p.opening, p.line, result);
          return Verdict::Winnable;
        }
        p.active = false;  // says nothing about drawing three
      } else if (outcome == SearchOutcome::Exhausted) {
        p.active = false;
        if (!p.stats.depthLimited) return Verdict::NotWinnable;
        if (i == 0) return Verdict::Undecided;
      }
      return std::nullopt;
    };

    const std::uint64_t budget = options.maxStates == 0 ? ~std::uint64_t{0} : options.maxStates;
    // Most deals end within the first slice of the proof search.
    if (auto v = proofVerdict(0, proofs[0].spend(std::min(kFirstSlice, budget), limits))) return finish(*v);
    if (options.threads > 1) return finish(solveAlongside(start, options, limits, budget, fresh, proofVerdict, result));

    auto spent = [&] { return fresh.states + proofs[0].stats.states + proofs[1].stats.states; };
    auto left = [&]() -> std::uint64_t { return budget > spent() ? budget - spent() : 0; };
    std::uint64_t slice = kFirstSlice;
    std::vector<Step> line;
    for (int run = 1;; ++run) {
      if (proofs[1].active && left() > 0) {
        if (auto v = proofVerdict(1, proofs[1].spend(std::min(slice / 2, left()), limits))) return finish(*v);
      }
      if (timeUp(limits) || left() == 0) return finish(Verdict::Undecided);

      SearchLimits freshLimits = limits;
      freshLimits.maxStates = std::min(slice, left());
      const SearchOutcome outcome = freshRun(start, options.draw, run, freshLimits, fresh, opening, line);
      if (outcome == SearchOutcome::Won) {
        won(start, options.draw, opening, line, result);
        return finish(Verdict::Winnable);
      }
      if (outcome == SearchOutcome::Exhausted) return finish(Verdict::NotWinnable);
      if (timeUp(limits) || left() == 0) return finish(Verdict::Undecided);

      slice = static_cast<std::uint64_t>(static_cast<double>(slice) * kSliceGrowth);
      // Near the end of a state budget, all that is left goes to the proof.
      const std::uint64_t share = left() <= slice * 4 ? left() : slice;
      if (auto v = proofVerdict(0, proofs[0].spend(share, limits))) return finish(*v);
      if (timeUp(limits) || left() == 0) return finish(Verdict::Undecided);
    }
  }

  // The proof searches and the fresh searches on threads of their own, each
  // with the whole state budget, until one of them has the answer.
  template <typename ProofVerdict>
  Verdict solveAlongside(const Position& start, const SolveOptions& options, SearchLimits limits,
                         std::uint64_t budget, RunStats& fresh, ProofVerdict& proofVerdict, SolveResult& result) {
    std::atomic<bool> stop{false};
    limits.stop = &stop;
    std::mutex mutex;
    std::optional<Verdict> answer;
    auto settle = [&](std::optional<Verdict> v) {
      if (!v) return;
      const std::lock_guard lock(mutex);
      if (!answer) answer = v;
      stop = true;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
      if (!proofs[i].active) continue;
      threads.emplace_back([&, i] {
        const SearchOutcome outcome = proofs[i].spend(budget, limits);
        const std::lock_guard lock(mutex);
        if (answer) return;
        if (auto v = proofVerdict(i, outcome)) {
          answer = v;
          stop = true;
        }
      });
    }
    std::vector<Step> opening;
    std::vector<Step> line;
    std::uint64_t slice = kFirstSlice;
    for (int run = 1; !stop && !timeUp(limits) && fresh.states < budget; ++run) {
      SearchLimits freshLimits = limits;
      freshLimits.maxStates = std::min(slice, budget - fresh.states);
      const SearchOutcome outcome = freshRun(start, options.draw, run, freshLimits, fresh, opening, line);
      if (outcome == SearchOutcome::Won) {
        const std::lock_guard lock(mutex);
        if (!answer) {
          won(start, options.draw, opening, line, result);
          answer = Verdict::Winnable;
        }
        stop = true;
      } else if (outcome == SearchOutcome::Exhausted) {
        settle(Verdict::NotWinnable);
      }
      slice = static_cast<std::uint64_t>(static_cast<double>(slice) * kSliceGrowth);
    }
    // The fresh searches are done: the proofs go on alone until their own end.
    for (std::thread& t : threads) t.join();
    return answer.value_or(Verdict::Undecided);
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
