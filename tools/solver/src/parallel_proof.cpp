#include "parallel_proof.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "opening.h"

namespace klondike::solver::detail {

namespace {
// Each thread looks at the table between slices of this many positions.
constexpr std::uint64_t kSlice = 4096;
// How strongly the other threads shuffle the step order, against the gaps
// between the scores of the usual order.
constexpr int kShuffle = 300;
// The table starts at 2 MB, doubles once half full and stops at 128 MB.
constexpr std::size_t kFirstSlots = std::size_t{1} << 18;
constexpr std::size_t kMaxSlots = std::size_t{1} << 24;
// Growing takes about this long per slot of the old table: 64 MB took
// 0.17 s here, most of it the system clearing the new pages.
constexpr double kGrowNanosPerSlot = 25;

struct Worker {
  SearchState state;
  DepthFirstSearch search;
  StepOrder order;
  RunStats stats;
  std::vector<Step> opening;
  std::vector<Step> line;
  SearchOutcome outcome = SearchOutcome::OutOfBudget;
};

// The table grows while every search still running waits between slices:
// the last one to arrive grows it.
class GrowGate {
 public:
  GrowGate(SharedStateTable& table, int searches, const SearchLimits& limits)
      : table_(table), limits_(limits), running_(searches) {}

  // Called between slices by a search that has stored the table this full.
  void arrive(std::uint64_t stored) {
    std::unique_lock lock(mutex_);
    if (cancelled_ || !wanted(stored)) return;  // grown meanwhile, or all are stopping
    if (++waiting_ == running_) {
      growNow();
      return;
    }
    const std::uint64_t round = round_;
    ready_.wait(lock, [&] { return round_ != round; });
  }

  // Called by a search that stops for good.
  void leave() {
    const std::lock_guard lock(mutex_);
    --running_;
    if (!cancelled_ && waiting_ > 0 && waiting_ == running_) growNow();
  }

  // All searches are about to stop: those waiting go on without the table
  // growing, and it grows no more.
  void cancel() {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (waiting_ == 0) return;
    waiting_ = 0;
    ++round_;
    ready_.notify_all();
  }

  bool wanted(std::uint64_t stored) const { return canGrow() && stored > table_.slots() / 2; }
  // No more room: the table cannot grow and is three quarters full.
  bool full(std::uint64_t stored) const { return !canGrow() && stored > table_.slots() / 4 * 3; }

 private:
  // Not when the deadline would pass while every search waits.
  bool canGrow() const {
    if (failed_ || table_.slots() >= kMaxSlots) return false;
    if (!limits_.hasDeadline) return true;
    const auto cost = std::chrono::nanoseconds(static_cast<std::int64_t>(table_.slots() * kGrowNanosPerSlot));
    return Clock::now() + cost < limits_.deadline;
  }

  void growNow() {
    if (!table_.grow()) failed_ = true;
    waiting_ = 0;
    ++round_;
    ready_.notify_all();
  }

  SharedStateTable& table_;
  const SearchLimits& limits_;
  std::mutex mutex_;
  std::condition_variable ready_;
  int running_;
  int waiting_ = 0;
  std::uint64_t round_ = 0;
  bool failed_ = false;
  bool cancelled_ = false;
};
}  // namespace

SearchOutcome ParallelProof::run(const Position& start, int draw, int threads, const SearchLimits& limits,
                                 std::uint64_t budget) {
  threads = std::max(threads, 1);
  SharedStateTable table(kFirstSlots);
  GrowGate gate(table, threads, limits);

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
    bool ranOut = false;
    for (;;) {
      if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) stop = true;
      const std::uint64_t total = stored.load(std::memory_order_relaxed);
      if (stop || total >= budget || gate.full(total)) break;
      if (gate.wanted(total)) gate.arrive(total);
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
      if (w.outcome == SearchOutcome::Exhausted) {
        ranOut = true;
        break;
      }
      if (limits.hasDeadline && Clock::now() > limits.deadline) break;
    }
    // Any other reason to stop stops them all.
    if (!ranOut) gate.cancel();
    gate.leave();
  };
  std::vector<std::thread> pool;
  std::size_t running = 1;
  for (int k = 1; k < threads; ++k) {
    try {
      pool.emplace_back(work, std::ref(*workers[static_cast<std::size_t>(k)]));
      ++running;
    } catch (const std::system_error&) {
      // No more threads to be had: the searches that run share the work,
      // and those that never ran stored nothing and count for nothing.
      for (int never = k; never < threads; ++never) gate.leave();
      break;
    }
  }
  work(*workers[0]);
  for (std::thread& t : pool) t.join();
  workers.resize(running);
  tableBytes_ = table.bytes();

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
