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
// Growing takes about this long per slot of the old table on one thread
// (64 MB took 67 ms to 134 ms here); several share it, if not evenly.
constexpr double kGrowNanosPerSlot = 16;

struct Worker {
  SearchState state;
  DepthFirstSearch search;
  StepOrder order;
  RunStats stats;
  std::vector<Step> opening;
  std::vector<Step> line;
  SearchOutcome outcome = SearchOutcome::OutOfBudget;
};

// The table grows while every search still running waits between slices.
// The first to see it half full asks the others to pause; the last to
// arrive makes the new table and all of them move the keys into it.
class GrowGate {
 public:
  GrowGate(SharedStateTable& table, int searches, const SearchLimits& limits, std::atomic<bool>& pause,
           const std::atomic<bool>& stop)
      : table_(table), limits_(limits), pause_(pause), stop_(stop), running_(searches) {}

  // Called between slices by a search that has stored the table this full.
  void arrive(std::uint64_t stored) {
    std::unique_lock lock(mutex_);
    if (cancelled_ || (!requested() && !wanted(stored))) return;  // grown meanwhile, or all are stopping
    requested_.store(true, std::memory_order_relaxed);
    pause_.store(true, std::memory_order_relaxed);
    const std::uint64_t round = round_;
    if (++waiting_ == running_) {
      if (!begin()) return;
    } else {
      ready_.wait(lock, [&] { return round_ != round || moving_; });
      if (round_ != round) return;
    }
    help(lock);
  }

  // Called by a search that stops for good.
  void leave() {
    const std::lock_guard lock(mutex_);
    --running_;
    if (!cancelled_ && !moving_ && waiting_ > 0 && waiting_ == running_) begin();
  }

  // All searches are about to stop: those waiting go on without the table
  // growing, and it grows no more. A growth under way is finished first.
  void cancel() {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (waiting_ == 0 || moving_) return;
    waiting_ = 0;
    ++round_;
    ready_.notify_all();
  }

  // Another search has asked for the table to grow.
  bool requested() const { return requested_.load(std::memory_order_relaxed); }
  bool wanted(std::uint64_t stored) const { return canGrow() && stored > table_.slots() / 2; }
  // No more room: the table cannot grow and is three quarters full.
  bool full(std::uint64_t stored) const { return !canGrow() && stored > table_.slots() / 4 * 3; }

 private:
  // Not when the deadline would pass while every search waits.
  bool canGrow() const {
    if (failed_ || table_.slots() >= kMaxSlots) return false;
    if (!limits_.hasDeadline) return true;
    const double nanos = static_cast<double>(table_.slots()) * kGrowNanosPerSlot / std::min(running_, 8);
    return Clock::now() + std::chrono::nanoseconds(static_cast<std::int64_t>(nanos)) < limits_.deadline;
  }

  // With the lock held, by the last search to arrive: false when the table
  // cannot grow after all, and every search goes on as it is.
  bool begin() {
    if (table_.beginGrow()) {
      moving_ = true;
      helpers_ = waiting_;
      ready_.notify_all();
      return true;
    }
    failed_ = true;
    finish();
    return false;
  }

  void help(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    while (table_.moveSome()) {
    }
    lock.lock();
    if (--helpers_ > 0) {
      const std::uint64_t round = round_;
      ready_.wait(lock, [&] { return round_ != round; });
      return;
    }
    table_.endGrow();
    moving_ = false;
    finish();
  }

  void finish() {
    waiting_ = 0;
    ++round_;
    requested_.store(false, std::memory_order_relaxed);
    pause_.store(stop_.load(), std::memory_order_relaxed);
    ready_.notify_all();
  }

  SharedStateTable& table_;
  const SearchLimits& limits_;
  std::atomic<bool>& pause_;
  const std::atomic<bool>& stop_;
  std::mutex mutex_;
  std::condition_variable ready_;
  int running_;
  int waiting_ = 0;
  int helpers_ = 0;
  bool moving_ = false;
  std::atomic<bool> requested_{false};
  std::uint64_t round_ = 0;
  bool failed_ = false;
  bool cancelled_ = false;
};
}  // namespace

SearchOutcome ParallelProof::run(const Position& start, int draw, int threads, const SearchLimits& limits,
                                 std::uint64_t budget, MemoryLimit* memory) {
  threads = std::max(threads, 1);
  SharedStateTable table(kFirstSlots, memory);

  std::vector<std::unique_ptr<Worker>> workers;
  for (int k = 0; k < threads; ++k) {
    auto w = std::make_unique<Worker>();
    w->state.setShortcuts(false);
    loadStart(w->state, start, draw, w->opening);
    if (k > 0) w->order = StepOrder(0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(k), kShuffle);
    workers.push_back(std::move(w));
  }

  std::atomic<bool> stop{false};
  // What the searches look at while they run: raised to stop them all, or
  // to have them pause for the table to grow.
  std::atomic<bool> pause{false};
  GrowGate gate(table, threads, limits, pause, stop);
  std::atomic<std::uint64_t> stored{0};
  std::mutex mutex;
  bool won = false;
  SearchLimits own = limits;
  own.stop = &pause;
  auto stopAll = [&] {
    stop = true;
    pause = true;
  };
  auto work = [&](Worker& w) {
    std::uint64_t counted = 0;
    bool started = false;
    bool ranOut = false;
    for (;;) {
      if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) stopAll();
      const std::uint64_t total = stored.load(std::memory_order_relaxed);
      if (stop || total >= budget || gate.full(total)) break;
      if (gate.requested() || gate.wanted(total)) gate.arrive(total);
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
        stopAll();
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
