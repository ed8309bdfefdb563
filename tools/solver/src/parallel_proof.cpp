#include "parallel_proof.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "deadlock.h"
#include "opening.h"
#include "proof_walk.h"

namespace klondike::solver::detail {

namespace {
// Each thread looks at the table between slices of this many positions.
constexpr std::uint64_t kSlice = 256;
// How strongly the other threads shuffle the step order, against the gaps
// between the scores of the usual order.
constexpr int kShuffle = 300;
// The table starts at 8 MB, doubles once half full and stops at 128 MB.
// Every search stops while it grows, so it starts where two doublings
// from 2 MB would have taken it; its first block is kept from one deal to
// the next, cleared instead of taken afresh from the system.
constexpr std::size_t kFirstSlots = std::size_t{1} << 20;
constexpr std::size_t kMaxSlots = std::size_t{1} << 24;
// Growing takes about this long per slot of the old table on one thread
// (64 MB took 67 ms to 134 ms here); several share it, if not evenly.
constexpr double kGrowNanosPerSlot = 16;

// What every search writes between slices gets a cache line of its own,
// and so does what they all read there, so that no thread reads a line
// another has just written unless it needs what was written.
template <typename T>
struct alignas(64) OwnLine {
  T value;
};

// Each its own lines: one thread's search state never shares a line with
// another's.
struct alignas(64) Worker {
  ProofWalk walk;
  SearchState state;
  DepthFirstSearch search;
  StepOrder order;
  RunStats stats;
  std::vector<Step> line;
  SearchOutcome outcome = SearchOutcome::OutOfBudget;
  // While threads have run out: the line this search is on, from the
  // start, left between slices for them to find work beside.
  std::mutex lineMutex;
  std::vector<Step> shared;
  std::atomic<bool> searching{false};
  std::vector<Step> borrowed;  // another search's line, to follow
};

// The table grows while every search still running waits between slices.
// The first to see it half full asks the others to pause; the last to
// arrive makes the new table and all of them move the keys into it.
class GrowGate {
 public:
  GrowGate(SharedStateTable& table, int searches, const SearchLimits& limits, std::atomic<bool>& pause,
           const std::atomic<bool>& stop)
      : table_(table), limits_(limits), pause_(pause), stop_(stop), searches_(searches), running_(searches) {}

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

  // A search that joins late, once no growth is under way: false when the
  // searches are all stopping.
  bool join() {
    for (;;) {
      {
        const std::lock_guard lock(mutex_);
        if (cancelled_) return false;
        if (!moving_ && waiting_ == 0) {
          ++running_;
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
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

  // Between slices while no growth is asked for: once the table is nearly
  // half full, the memory it will grow into is got ready a page at a time.
  void prepare(std::uint64_t stored) {
    if (stored <= table_.slots() / 2 - table_.slots() / 16) return;
    if (!table_.preparing()) {
      const std::lock_guard lock(mutex_);
      if (!table_.preparing() && !cancelled_ && canGrow()) table_.prepareGrow();
    }
    table_.prepareSome();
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
    const double nanos = static_cast<double>(table_.slots()) * kGrowNanosPerSlot / std::min(searches_, 8);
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
  const int searches_;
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
                                 std::uint64_t budget, MemoryLimit* memory, int late,
                                 const std::atomic<bool>* joinWhen) {
  // The threads may still be clearing the table after the last deal: this
  // one helps them finish.
  if (table_) {
    while (table_->clearSome()) {
    }
  }
  crew_.settle();
  threads = std::max(threads, 1);
  late = joinWhen == nullptr ? 0 : std::clamp(late, 0, threads - 1);
  const int first = threads - late;
  if (table_) {
    table_->restart(memory);
  } else {
    table_ = std::make_unique<SharedStateTable>(kFirstSlots, memory);
  }
  SharedStateTable& table = *table_;
  // Whatever happens, the memory the table grew into goes back at the end,
  // and the kept threads clear its keys while the caller goes on: clearing
  // 8 MB took a quarter of a millisecond at the start of every deal.
  struct Finish {
    SharedStateTable& table;
    Crew& crew;
    int threads;
    ~Finish() {
      table.retire();
      crew.post(threads, [&table = table](int) {
        while (table.clearSome()) {
        }
      });
    }
  } finish{table, crew_, 1};

  SearchState origin;
  origin.setShortcuts(false);
  std::vector<Step> opening;
  loadStart(origin, start, draw, opening);
  std::vector<std::unique_ptr<Worker>> workers;
  for (int k = 0; k < threads; ++k) {
    auto w = std::make_unique<Worker>();
    if (k > 0) w->order = StepOrder(0xD1B54A32D192ED03ULL * static_cast<std::uint64_t>(k), kShuffle);
    w->walk = ProofWalk(origin, opening, 0x8CB92BA72F3D8DD7ULL * static_cast<std::uint64_t>(k + 1));
    workers.push_back(std::move(w));
  }

  struct Flags {
    std::atomic<bool> stop{false};
    // What the searches look at while they run: raised to stop them all, or
    // to have them pause for the table to grow.
    std::atomic<bool> pause{false};
  };
  OwnLine<Flags> flags;
  std::atomic<bool>& stop = flags.value.stop;
  std::atomic<bool>& pause = flags.value.pause;
  GrowGate gate(table, first, limits, pause, stop);
  OwnLine<std::atomic<std::uint64_t>> storedLine{0};
  std::atomic<std::uint64_t>& stored = storedLine.value;
  // Threads searching, or looking for a place to: once none is, every
  // position stored has been searched by the thread that stored it.
  std::atomic<int> busy{first};
  // Threads waiting for work sleep here, woken at once when the last one
  // stops searching or all must stop, so that a lost deal ends as soon as
  // its last search does rather than after the longest nap.
  std::mutex idleMutex;
  std::condition_variable idleWake;
  auto wakeIdle = [&] {
    { const std::lock_guard lock(idleMutex); }
    idleWake.notify_all();
  };
  auto idle = [&] {
    if (busy.fetch_sub(1) == 1) wakeIdle();
  };
  // Searches that started at once and have not stopped yet.
  std::atomic<int> early{first};
  // Threads that have run out and look for work.
  std::atomic<int> hungry{0};
  std::mutex mutex;
  bool won = false;
  SearchLimits own = limits;
  own.stop = &pause;
  auto stopAll = [&] {
    stop = true;
    pause = true;
    wakeIdle();
  };
  // Between slices and walks: false once the searches must stop.
  auto goOn = [&] {
    if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) stopAll();
    const std::uint64_t total = stored.load(std::memory_order_relaxed);
    if (stop || total >= budget || gate.full(total)) return false;
    if (limits.hasDeadline && Clock::now() > limits.deadline) return false;
    if (gate.requested() || gate.wanted(total)) {
      gate.arrive(total);
    } else {
      gate.prepare(total);
    }
    return true;
  };
  // One search from w.state to its end; false when it had to stop first.
  auto search = [&](Worker& w) {
    RunStats r;
    std::uint64_t counted = 0;
    SearchOutcome outcome = SearchOutcome::OutOfBudget;
    w.searching.store(true, std::memory_order_relaxed);
    for (bool started = false; goOn(); started = true) {
      SearchLimits slice = own;
      slice.maxStates = r.states + kSlice;
      outcome = started ? w.search.resume(w.state, table, slice, w.order, r, w.line)
                        : w.search.run(w.state, table, slice, w.order, r, w.line);
      stored.fetch_add(r.states - counted, std::memory_order_relaxed);
      counted = r.states;
      if (outcome != SearchOutcome::OutOfBudget) break;
      if (hungry.load(std::memory_order_relaxed) > 0) {
        const std::lock_guard lock(w.lineMutex);
        w.shared = w.walk.path();
        w.search.lineSoFar(w.shared);
      }
    }
    w.searching.store(false, std::memory_order_relaxed);
    w.stats.add(r);
    if (outcome == SearchOutcome::Won) {
      const std::lock_guard lock(mutex);
      if (!won) {
        won = true;
        opening_ = w.walk.path();
        line_ = w.line;
      }
      stopAll();
    }
    return outcome == SearchOutcome::Exhausted;
  };
  // A place beside the line another search is on, tried search by search
  // from one a little further on each time.
  std::atomic<std::size_t> nextVictim{0};
  auto steal = [&](Worker& w) {
    const std::size_t from = nextVictim.fetch_add(1, std::memory_order_relaxed);
    for (std::size_t k = 0; k < workers.size(); ++k) {
      Worker& v = *workers[(from + k) % workers.size()];
      if (&v == &w || !v.searching.load(std::memory_order_relaxed)) continue;
      {
        const std::lock_guard lock(v.lineMutex);
        w.borrowed = v.shared;
      }
      if (!w.borrowed.empty() && w.walk.follow(w.state, table, w.order, w.borrowed)) return true;
    }
    return false;
  };
  // Two threads that ran out may find the same place at once (beside the
  // same line, most often): the first to store it searches it, the other
  // looks again rather than search it beside the first.
  auto claim = [&](const SearchState& s) {
    const PositionKey key = keyOf(s);
    return playsItselfHome(s) || table.insertUnless(key.hash, key.board);
  };
  auto work = [&](Worker& w, bool isLate) {
    forgetStuckAnswers();
    // The keys of the last deal are cleared first, by every thread at hand.
    while (table.clearSome()) {
    }
    while (!table.cleared()) std::this_thread::yield();
    if (isLate) {
      // A late search only adds a searcher: everything it stores it
      // searches to the end like the others, so a loss still needs every
      // stored position searched. One that never joins stores nothing
      // and counts for nothing.
      while (!joinWhen->load(std::memory_order_relaxed)) {
        if (early.load() == 0 || stop || (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) ||
            (limits.hasDeadline && Clock::now() > limits.deadline)) {
          w.outcome = SearchOutcome::Exhausted;
          return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (!gate.join()) return;
      busy.fetch_add(1);
    }
    w.walk.toStart(w.state);
    bool ranOut = search(w);
    idle();
    // Once its search has run out, a thread walks to new positions while
    // any other is still searching, and waits a little longer each time it
    // finds none, but never long: the table cannot grow while it sleeps.
    hungry.fetch_add(1);
    for (int naps = 0; ranOut;) {
      if (!goOn()) {
        ranOut = false;
        break;
      }
      if (busy.load() == 0) break;
      busy.fetch_add(1);
      const bool seen = steal(w) || w.walk.find(w.state, table, w.order);
      const bool found = seen && claim(w.state);
      if (found) {
        naps = 0;
        hungry.fetch_sub(1);
        ranOut = search(w);
        hungry.fetch_add(1);
      }
      idle();
      if (!seen) {
        std::unique_lock lock(idleMutex);
        idleWake.wait_for(lock, std::chrono::microseconds(50 << std::min(naps++, 2)),
                          [&] { return busy.load() == 0 || stop.load(); });
      }
    }
    hungry.fetch_sub(1);
    w.outcome = ranOut ? SearchOutcome::Exhausted : SearchOutcome::OutOfBudget;
    // Any other reason to stop stops them all.
    if (!ranOut) gate.cancel();
    gate.leave();
    if (!isLate) early.fetch_sub(1);
  };
  const int running = crew_.reserve(threads);
  finish.threads = running;
  // Threads the system would not give: the searches that run share the
  // work, and those that never ran stored nothing and count for nothing.
  for (int never = running; never < first; ++never) {
    gate.leave();
    idle();
    early.fetch_sub(1);
  }
  crew_.run(running, [&](int k) { work(*workers[static_cast<std::size_t>(k)], k >= first); });
  workers.resize(static_cast<std::size_t>(running));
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

ParallelProof::~ParallelProof() { crew_.settle(); }

ParallelProof::Crew::~Crew() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int ParallelProof::Crew::reserve(int count) {
  while (static_cast<int>(threads_.size()) + 1 < count) {
    try {
      threads_.emplace_back(&Crew::park, this, static_cast<int>(threads_.size()) + 1);
    } catch (const std::system_error&) {
      break;
    }
  }
  return std::min(count, static_cast<int>(threads_.size()) + 1);
}

void ParallelProof::Crew::run(int count, const std::function<void(int)>& job) {
  settle();
  {
    const std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = count;
    pending_ = count - 1;
    ++round_;
  }
  wake_.notify_all();
  job(0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return pending_ == 0; });
  job_ = nullptr;
}

void ParallelProof::Crew::post(int count, std::function<void(int)> job) {
  settle();
  if (count <= 1) return;
  {
    const std::lock_guard lock(mutex_);
    posted_ = std::move(job);
    job_ = &posted_;
    count_ = count;
    pending_ = count - 1;
    ++round_;
  }
  wake_.notify_all();
}

void ParallelProof::Crew::settle() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return pending_ == 0; });
}

void ParallelProof::Crew::park(int k) {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || round_ != seen; });
    if (quit_) return;
    seen = round_;
    if (k >= count_) continue;
    const std::function<void(int)>& job = *job_;
    lock.unlock();
    job(k);
    lock.lock();
    if (--pending_ == 0) done_.notify_all();
  }
}

}  // namespace klondike::solver::detail
