#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "depth_first.h"
#include "klondike_solver/position.h"
#include "search_limits.h"
#include "search_state.h"
#include "shared_table.h"

namespace klondike::solver::detail {

// The proof search on several threads at once: each runs the same
// depth-first search from the start, in its own step order, and all store
// their positions in one table. A position one thread stored is left to
// that thread, which searches it to the end. A thread that has run out
// walks down through stored positions to one no thread has stored and
// searches on from there, so once no thread is searching any more the deal
// is lost; a win on any thread ends them all.
class ParallelProof {
 public:
  ParallelProof() = default;
  ParallelProof(const ParallelProof&) = delete;
  ParallelProof& operator=(const ParallelProof&) = delete;
  // Waits for the kept threads to finish clearing the table.
  ~ParallelProof();

  // Runs `threads` searches until one wins, all are exhausted, the limits
  // stop them (also by `limits.stop`) or the positions stored reach
  // `budget` or what the table can hold (128 MB, and no more than `memory`
  // lets it have when given). The last `late` of the threads wait until
  // `joinWhen` is raised and only then join in; if it never is, they do
  // nothing.
  SearchOutcome run(const Position& start, int draw, int threads, const SearchLimits& limits,
                    std::uint64_t budget, MemoryLimit* memory = nullptr, int late = 0,
                    const std::atomic<bool>* joinWhen = nullptr);

  const RunStats& stats() const { return stats_; }
  std::size_t tableBytes() const { return tableBytes_; }
  // After a win: the steps from the start to where the winning search began
  // (the start's safe moves, then any walk that led there), then its steps.
  const std::vector<Step>& opening() const { return opening_; }
  const std::vector<Step>& line() const { return line_; }

 private:
  // Threads kept from one run to the next, parked while none needs them:
  // starting fourteen threads and ending them again for a deal took about
  // 0.6 ms, more than the whole search of many deals that need threads.
  class Crew {
   public:
    Crew() = default;
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew();
    // Makes sure count - 1 threads are kept, if the system gives that many;
    // how many jobs can run at once, the caller's own thread included.
    int reserve(int count);
    // Runs job(k) for k from 1 to count - 1 (at most what reserve gave) on
    // the kept threads and job(0) here; returns once all have returned.
    void run(int count, const std::function<void(int)>& job);
    // Runs job(k) for k from 1 to count - 1 on the kept threads and returns
    // at once; the next run or settle waits for them.
    void post(int count, std::function<void(int)> job);
    // Returns once nothing posted is still running.
    void settle();

   private:
    void park(int k);
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int)>* job_ = nullptr;
    std::function<void(int)> posted_;
    int count_ = 0;
    int pending_ = 0;
    std::uint64_t round_ = 0;
    bool quit_ = false;
  };

  Crew crew_;
  // Kept from one run to the next.
  std::unique_ptr<SharedStateTable> table_;
  RunStats stats_;
  std::size_t tableBytes_ = 0;
  std::vector<Step> opening_;
  std::vector<Step> line_;
};

}  // namespace klondike::solver::detail
