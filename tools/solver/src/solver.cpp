#include "klondike_solver/solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "deadlock.h"
#include "fresh_search.h"
#include "line_builder.h"
#include "opening.h"
#include "parallel_proof.h"
#include "proof_search.h"
#include "search_limits.h"
#include "search_state.h"
#include "zeroed_memory.h"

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
// within its first slice. A deal that needs more alternates it with fresh
// searches with budgets that grow each time, because the cost of finding a
// win depends wildly on the first few choices. The proof search keeps its
// place between slices and gets as much as the fresh searches, so a proof
// that no win exists costs about twice its own size.
constexpr std::uint64_t kFirstSlice = 4000;
constexpr double kSliceGrowth = 1.6;
// What the tables and queues of all the searches of one solve may hold
// together: the proofs' tables (a growing shared table gives back its old
// pages as it goes) and the fresh searches' tables and open positions. The
// rest of a solve (stacks, the stuck test's answers, pages on their way back
// to the system) has been seen to reach 35 MB on fifteen threads, so this
// leaves room to stay under 256 MB.
constexpr std::size_t kTableMemory = std::size_t{200} << 20;
// Side by side, the fresh searches leave this much of it to the proofs:
// enough for the proof drawing three to grow from 64 MB to its last size,
// 128 MB, whatever the hunts hold at that moment. Proofs are what decide
// most hard deals, and a hunt that stops short merely starts over.
constexpr std::size_t kProofReserve = std::size_t{64} << 20;
// The fresh search drawing one stops after this many positions: of ten hard
// deals won drawing one it found eight wins within 2.5 M positions, and one
// past that comes no sooner than the proof drawing one; its table stays small.
constexpr std::uint64_t kDrawOneHunt = 2'500'000;

bool timeUp(const SearchLimits& limits) { return limits.hasDeadline && Clock::now() > limits.deadline; }

void addStats(SolveStats& stats, const RunStats& r, std::size_t tableBytes) {
  stats.states += r.states;
  stats.expanded += r.expanded;
  stats.deadEnds += r.deadEnds;
  stats.maxDepth = std::max(stats.maxDepth, r.maxDepth);
  stats.depthLimited = stats.depthLimited || r.depthLimited;
  stats.tableBytes = std::max(stats.tableBytes, tableBytes);
}

}  // namespace

struct Solver::Impl {
  // The proof search in the deal's own draw, and drawing three also one in
  // draw one: drawing one reaches every stock card drawing three can, so a
  // deal lost drawing one is lost drawing three too, and that proof is
  // often far cheaper.
  std::array<ProofSearch, 2> proofs;
  std::array<bool, 2> active{};
  // With threads, the same two proofs, each on threads sharing one table.
  std::array<ParallelProof, 2> parallel;
  std::array<bool, 2> parallelRan{};
  // The fresh search, on a thread of its own when there are several.
  FreshSearch fresh;
  // Drawing three with threads to spare, a fresh search drawing one on a
  // thread of its own: it finds most wins drawing one far sooner than the
  // proof does, and once one is found that proof has nothing to give.
  FreshSearch freshOne;
  bool freshOneRan = false;

  struct Deal {
    const Position& start;
    const SolveOptions& options;
    SolveResult& result;
  };

  static void won(const Deal& deal, int draw, std::vector<Step> steps, const std::vector<Step>& line) {
    steps.insert(steps.end(), line.begin(), line.end());
    LineBuilder builder(deal.start, draw);
    for (const Step& step : steps) builder.add(step);
    if (!builder.finish()) return;  // cannot happen: the finish rule always works
    deal.result.verdict = Verdict::Winnable;
    deal.result.moves = std::move(builder.moves());
    deal.result.stats.stockPasses = builder.stockPasses();
    deal.result.stats.searchSteps = static_cast<int>(steps.size());
  }

  // What a proof search's outcome says about the deal, if anything.
  std::optional<Verdict> proofVerdict(const Deal& deal, int i, SearchOutcome outcome) {
    const ProofSearch& p = proofs[i];
    if (outcome == SearchOutcome::Won) {
      active[i] = false;
      if (i > 0) return std::nullopt;  // a win drawing one says nothing about drawing three
      won(deal, p.draw(), p.opening(), p.line());
      return Verdict::Winnable;
    }
    if (outcome == SearchOutcome::Exhausted) {
      active[i] = false;
      if (!p.stats().depthLimited) return Verdict::NotWinnable;
      if (i == 0) return Verdict::Undecided;
    }
    return std::nullopt;
  }

  SolveResult solve(const Position& start, const SolveOptions& options) {
    const auto began = Clock::now();
    SolveResult result;
    const Deal deal{start, options, result};
    parallelRan = {};
    forgetStuckAnswers();
    fresh.clearStats();
    freshOne.clearStats();
    freshOneRan = false;
    proofs[0].begin(start, options.draw);
    active = {true, options.draw == 3};
    if (active[1]) proofs[1].begin(start, 1);

    auto finish = [&](Verdict v) -> SolveResult {
      if (v != Verdict::Winnable) result.verdict = v;
      SolveStats& stats = result.stats;
      stats.millis = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      for (const ProofSearch& p : proofs)
        if (p.started()) addStats(stats, p.stats(), p.tableBytes());
      for (int i = 0; i < 2; ++i)
        if (parallelRan[i]) addStats(stats, parallel[i].stats(), parallel[i].tableBytes());
      addStats(stats, fresh.stats(), fresh.tableBytes());
      if (freshOneRan) addStats(stats, freshOne.stats(), freshOne.tableBytes());
      return std::move(result);
    };

    SearchState board;
    std::vector<Step> opening;
    if (!loadStart(board, start, options.draw, opening)) return finish(Verdict::Invalid);
    if (provablyStuck(board)) return finish(Verdict::NotWinnable);

    SearchLimits limits;
    if (options.maxMillis > 0) {
      limits.hasDeadline = true;
      limits.deadline = began + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double, std::milli>(options.maxMillis));
    }
    const std::uint64_t budget = options.maxStates == 0 ? ~std::uint64_t{0} : options.maxStates;
    // Most deals end within the first slice of the proof search.
    if (auto v = proofVerdict(deal, 0, proofs[0].spend(std::min(kFirstSlice, budget), limits))) return finish(*v);
    if (options.threads > 1) return finish(solveAlongside(deal, limits, budget));
    return finish(solveInTurns(deal, limits, budget));
  }

  // On one thread the proofs' own tables take from the memory limit too,
  // `charged` being what each holds of it. A table doubles once three
  // quarters full and holds old and new slots while it moves its keys: a
  // slice may store only as many positions as fit once the table has grown
  // as far as the limit lets it, one doubling at most. Zero when the table
  // is full and the limit gives no more.
  static std::uint64_t roomFor(const ProofSearch& p, std::uint64_t want, std::size_t& charged, MemoryLimit& memory) {
    // A new search first empties its table, to at most the size it had:
    // its first slice stays small enough for any size.
    if (!p.started()) return std::min(want, kFirstSlice);
    const std::size_t bytes = p.tableBytes();
    const std::uint64_t fits = bytes / sizeof(std::uint64_t) / 4 * 3;
    const std::uint64_t stored = p.stats().states;  // each position stored is counted once
    if (stored + want <= fits) return want;
    if (3 * bytes > charged) {
      if (!memory.take(3 * bytes - charged)) return fits > stored ? fits - stored : 0;
      charged = 3 * bytes;
    }
    return std::min(want, 2 * fits - stored);
  }
  static void settle(const ProofSearch& p, std::size_t& charged, MemoryLimit& memory) {
    const std::size_t held = p.tableBytes();
    if (held > charged) memory.force(held - charged);
    if (held < charged) memory.giveBack(charged - held);
    charged = held;
  }

  // One thread: the proof searches and the fresh searches take turns.
  Verdict solveInTurns(const Deal& deal, const SearchLimits& limits, std::uint64_t budget) {
    MemoryLimit memory(kTableMemory);
    std::array<std::size_t, 2> charged{};
    for (int i = 0; i < 2; ++i) settle(proofs[i], charged[i], memory);
    // One slice of proof i, within the memory limit; nullopt once its
    // table is full.
    std::array<bool, 2> full{};
    auto spend = [&](int i, std::uint64_t want) -> std::optional<SearchOutcome> {
      const std::uint64_t room = full[i] ? 0 : roomFor(proofs[i], want, charged[i], memory);
      full[i] = room == 0;
      if (full[i]) return std::nullopt;
      const SearchOutcome outcome = proofs[i].spend(room, limits);
      settle(proofs[i], charged[i], memory);
      return outcome;
    };
    FreshSearch& hunt = fresh;
    auto spent = [&] { return hunt.stats().states + proofs[0].stats().states + proofs[1].stats().states; };
    auto left = [&]() -> std::uint64_t { return budget > spent() ? budget - spent() : 0; };
    std::uint64_t slice = kFirstSlice;
    for (int run = 1;; ++run) {
      if (active[1] && left() > 0) {
        if (auto outcome = spend(1, std::min(slice / 2, left()))) {
          if (auto v = proofVerdict(deal, 1, *outcome)) return *v;
        }
      }
      if (timeUp(limits) || left() == 0) return Verdict::Undecided;

      SearchLimits huntLimits = limits;
      huntLimits.maxStates = std::min(slice, left());
      const auto huntBegan = Clock::now();
      if (hunt.hunt(deal.start, deal.options.draw, run, huntLimits, &memory) == SearchOutcome::Won) {
        won(deal, deal.options.draw, hunt.opening(), hunt.line());
        return Verdict::Winnable;
      }
      if (timeUp(limits) || left() == 0) return Verdict::Undecided;
      const bool huntFull = hunt.ranOutOfMemory();
      const auto huntTime = Clock::now() - huntBegan;

      slice = static_cast<std::uint64_t>(static_cast<double>(slice) * kSliceGrowth);
      // Near the end of a state budget, all that is left goes to the proof.
      const std::uint64_t share = left() <= slice * 4 ? left() : slice;
      const auto proofBegan = Clock::now();
      std::optional<SearchOutcome> outcome = spend(0, share);
      // Against the clock the proof also gets as much time as the fresh
      // search had: a best-first position costs more than a depth-first one.
      while (outcome == SearchOutcome::OutOfBudget && limits.hasDeadline && !timeUp(limits) && left() > 0 &&
             Clock::now() - proofBegan < huntTime)
        outcome = spend(0, std::min(kFirstSlice, left()));
      if (!outcome) {
        // The proof's table is full: the fresh searches go on while they
        // still fit beside it, and the proof drawing one while it can.
        if (huntFull && (!active[1] || full[1])) return Verdict::Undecided;
        continue;
      }
      if (auto v = proofVerdict(deal, 0, *outcome)) return *v;
      if (timeUp(limits) || left() == 0) return Verdict::Undecided;
    }
  }

  // Threads: the proofs and a fresh search side by side, each with the
  // whole state budget, until one of them has the answer. The proofs start
  // over, each on threads of its own sharing one table.
  Verdict solveAlongside(const Deal& deal, SearchLimits limits, std::uint64_t budget) {
    std::atomic<bool> stop{false};
    limits.stop = &stop;
    std::mutex mutex;
    std::optional<Verdict> answer;
    std::vector<std::thread> threads;
    // One thread hunts. Drawing three, with four threads one of the others
    // runs the proof drawing one; with more, four in five of them do, one of
    // those as a fresh search drawing one. Most deals are won drawing one,
    // and those threads go over to the proof drawing three once that win is
    // found, so the proof drawing one can have most of them at first. Of
    // 1000 deals at 1 s, fifteen threads left 7 to 9 undecided so, against
    // 11 to 12 with half and half; four threads 14 with one, 17 with two.
    const int proofThreads = std::max(1, deal.options.threads - 1);
    const int drawOneThreads =
        !active[1] ? 0 : proofThreads < 4 ? std::max(1, proofThreads / 2) : proofThreads * 4 / 5;
    const bool huntOne = drawOneThreads >= 2;
    const std::array<int, 2> counts{std::max(1, proofThreads - drawOneThreads), drawOneThreads - (huntOne ? 1 : 0)};
    // Once the proof drawing one is over, the thread of the hunt drawing one
    // probes drawing three rather than joining the proof drawing three.
    const int lateThreads = drawOneThreads - (huntOne ? 1 : 0);
    // The proof drawing one stops on its own flag too, raised once a win
    // drawing one is found.
    std::atomic<bool> stopOne{false};
    SearchLimits limitsOne = limits;
    limitsOne.stop = &stopOne;
    auto stopAll = [&] {
      stop = true;
      stopOne = true;
    };
    MemoryLimit memory(kTableMemory);
    // The one-thread proofs keep their tables until they next start: small
    // after the first slice, but an earlier solve on one thread may have
    // left a large one.
    memory.force(proofs[0].tableBytes() + proofs[1].tableBytes());
    // Once the proof drawing one has ended without the answer (most often
    // with a win drawing one, which says nothing here), its threads join
    // the proof drawing three.
    std::atomic<bool> drawOneDone{false};
    // A proof no thread could be had for runs here instead of the hunt.
    std::vector<std::function<void()>> here;
    // Once no proof runs and the hunt no longer fits in memory, nothing can
    // settle the deal any more.
    std::atomic<int> proofsRunning{0};
    for (int i = 0; i < 2; ++i) {
      if (counts[i] == 0) continue;
      parallelRan[i] = true;
      ++proofsRunning;
      const std::function<void()> job = [&, i] {
        const int draw = i == 0 ? deal.options.draw : 1;
        const SearchOutcome outcome =
            i == 0 ? parallel[0].run(deal.start, draw, counts[0] + lateThreads, limits, budget, &memory,
                                     lateThreads, &drawOneDone)
                   : parallel[1].run(deal.start, draw, counts[1], limitsOne, budget, &memory);
        --proofsRunning;
        const std::lock_guard lock(mutex);
        if (i > 0) {
          drawOneDone = true;
          stopOne = true;
        }
        if (answer) return;
        if (outcome == SearchOutcome::Won) {
          if (i > 0) return;  // a win drawing one says nothing about drawing three
          won(deal, draw, parallel[i].opening(), parallel[i].line());
          answer = Verdict::Winnable;
        } else if (outcome == SearchOutcome::Exhausted) {
          if (parallel[i].stats().depthLimited) {
            if (i > 0) return;
            answer = Verdict::Undecided;
          } else {
            answer = Verdict::NotWinnable;
          }
        }
        if (answer) stopAll();
      };
      try {
        threads.emplace_back(job);
      } catch (const std::system_error&) {
        here.push_back(job);
      }
    }
    if (huntOne) {
      freshOneRan = true;
      const std::function<void()> job = [&] {
        const std::uint64_t cap = std::min(budget, kDrawOneHunt);
        std::uint64_t slice = kFirstSlice;
        for (int run = 1; !stopOne && !drawOneDone && !timeUp(limits) && freshOne.stats().states < cap; ++run) {
          SearchLimits huntLimits = limitsOne;
          huntLimits.maxStates = std::min(slice, cap - freshOne.stats().states);
          if (freshOne.run(deal.start, 1, run, huntLimits, &memory, kProofReserve) == SearchOutcome::Won) {
            stopOne = true;
            break;
          }
          slice = static_cast<std::uint64_t>(static_cast<double>(slice) * kSliceGrowth);
        }
        // Then probes drawing three: they win the hardest deals that the
        // other hunt wins late far sooner than one more proof thread would.
        while (!stop && !timeUp(limits) && freshOne.stats().states < budget) {
          SearchLimits probeLimits = limits;
          probeLimits.maxStates = budget - freshOne.stats().states;
          if (freshOne.probe(deal.start, 3, 1, probeLimits, &memory, kProofReserve) == SearchOutcome::Won) {
            const std::lock_guard lock(mutex);
            if (!answer) {
              won(deal, 3, freshOne.opening(), freshOne.line());
              answer = Verdict::Winnable;
            }
            stopAll();
          }
          if (!freshOne.ranOutOfMemory() || proofsRunning == 0) break;
        }
      };
      try {
        threads.emplace_back(job);
      } catch (const std::system_error&) {
        freshOneRan = false;  // the proof drawing one runs on without it
      }
    }
    FreshSearch& f = fresh;
    std::uint64_t slice = kFirstSlice;
    for (int run = 1; here.empty() && !stop && !timeUp(limits) && f.stats().states < budget; ++run) {
      SearchLimits huntLimits = limits;
      huntLimits.maxStates = std::min(slice, budget - f.stats().states);
      if (f.hunt(deal.start, deal.options.draw, run, huntLimits, &memory, kProofReserve) == SearchOutcome::Won) {
        const std::lock_guard lock(mutex);
        if (!answer) {
          won(deal, deal.options.draw, f.opening(), f.line());
          answer = Verdict::Winnable;
        }
        stopAll();
      }
      if (f.ranOutOfMemory() && proofsRunning == 0) break;
      slice = static_cast<std::uint64_t>(static_cast<double>(slice) * kSliceGrowth);
    }
    for (const auto& job : here) job();
    // The proofs may go on alone until their own end.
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
