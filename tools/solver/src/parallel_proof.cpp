#include "parallel_proof.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "opening.h"

namespace klondike::solver::detail {

namespace {
// Each thread checks how full the table is after this many positions.
constexpr std::uint64_t kSlice = 4096;
// How strongly the other threads shuffle the step order, against the gaps
// between the scores of the usual order.
constexpr int kShuffle = 300;
// Positions per second one thread stores, roughly, to size the table for
// a time budget; and the largest table made (128 MB).
constexpr double kStatesPerSecond = 1.5e6;
constexpr std::size_t kMaxSlots = std::size_t{1} << 24;

std::size_t slotsFor(int threads, const SearchLimits& limits, std::uint64_t budget) {
  double states = static_cast<double>(budget);
  if (limits.hasDeadline) {
    const double seconds = std::chrono::duration<double>(limits.deadline - Clock::now()).count();
    states = std::min(states, std::max(seconds, 0.0) * kStatesPerSecond * threads);
  }
  const double slots = std::min(states * 4 / 3 + kSlice * threads, static_cast<double>(kMaxSlots));
  return static_cast<std::size_t>(slots);
}

struct Worker {
  SearchState state;
  DepthFirstSearch search;
  StepOrder order;
  RunStats stats;
  std::vector<Step> opening;
  std::vector<Step> line;
  SearchOutcome outcome = SearchOutcome::OutOfBudget;
};
}  // namespace

SearchOutcome ParallelProof::run(const Position& start, int draw, int threads, const SearchLimits& limits,
                                 std::uint64_t budget) {
  threads = std::max(threads, 1);
  SharedStateTable table(slotsFor(threads, limits, budget));
  tableBytes_ = table.bytes();
  const std::uint64_t room = std::min<std::uint64_t>(budget, table.comfortableSize());

  std::vector<std::unique_ptr<Worker>> workers;
  for (int k = 0; k < threads; ++k) {
    auto w = std::make_unique<Worker>();
    w->state.setShortcuts(false);
    loadStart(w->state, start, draw, w->opening);
    if (k > 0) w->order = StepOrder(0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(k), kShuffle);
    workers.push_back(std::move(w));
  }

  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> stored{0};
  std::mutex mutex;
  bool won = false;
  SearchLimits own = limits;
  own.stop = &stop;
  auto work = [&](Worker& w) {
    std::uint64_t counted = 0;
    bool started = false;
    for (;;) {
      if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) stop = true;
      if (stop || stored.load(std::memory_order_relaxed) >= room) break;
      SearchLimits slice = own;
      slice.maxStates = w.stats.states + kSlice;
      w.outcome = started ? w.search.resume(w.state, table, slice, w.order, w.stats, w.line)
                          : w.search.run(w.state, table, slice, w.order, w.stats, w.line);
      started = true;
      stored.fetch_add(w.stats.states - counted, std::memory_order_relaxed);
      counted = w.stats.states;
      if (w.outcome == SearchOutcome::Won) {
        const std::lock_guard lock(mutex);
        if (!won) {
          won = true;
          opening_ = w.opening;
          line_ = w.line;
        }
        stop = true;
        break;
      }
      if (w.outcome == SearchOutcome::Exhausted) break;
      if (limits.hasDeadline && Clock::now() > limits.deadline) break;
    }
  };
  std::vector<std::thread> pool;
  for (int k = 1; k < threads; ++k) pool.emplace_back(work, std::ref(*workers[static_cast<std::size_t>(k)]));
  work(*workers[0]);
  for (std::thread& t : pool) t.join();

  stats_ = {};
  bool allExhausted = true;
  for (const auto& w : workers) {
    stats_.add(w->stats);
    allExhausted = allExhausted && w->outcome == SearchOutcome::Exhausted;
  }
  if (won) return SearchOutcome::Won;
  return allExhausted ? SearchOutcome::Exhausted : SearchOutcome::OutOfBudget;
}

}  // namespace klondike::solver::detail
