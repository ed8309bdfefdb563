#pragma once

#include <cstdint>
#include <vector>

#include "best_first.h"
#include "depth_first.h"
#include "klondike_solver/position.h"
#include "search_limits.h"
#include "search_state.h"
#include "state_table.h"

namespace klondike::solver::detail {

// Searches that start afresh each time with their own budget, a shuffled
// step order and shortcuts: they hunt for wins and never prove a deal lost.
class FreshSearch {
 public:
  // Best-first with a noisy score finds most wins soonest. Drawing three,
  // some wins hang on one line of stock cards taken out in one order early
  // on, which best-first keeps leaving for boards that look better; a
  // depth-first search with a shuffled step order follows one line to its
  // end, and many short ones (see probe) win those deals far sooner.
  enum class Strategy { BestFirst, DepthFirst };

  // One search; `run` seeds the step order and the noise, so the same run
  // searches the same way. Never Exhausted: with shortcuts that would prove
  // nothing. With `memory`, its table and queue stay within what that lets
  // them have, leaving `leave` bytes to others (see BestFirstSearch::run).
  SearchOutcome run(const Position& start, int draw, int run, const SearchLimits& limits,
                    MemoryLimit* memory = nullptr, std::size_t leave = 0,
                    Strategy strategy = Strategy::BestFirst);
  // Short depth-first searches one after another, each with its own step
  // order, until one wins or the limits (their positions counted together)
  // stop them. Their budgets are kShortRun positions times 1, 1, 2, 1, 1,
  // 2, 4, 1, ...: most are short, and now and then one is twice as long as
  // any before. Each call goes on with the sequence where the last one
  // left it, until clearStats(); `way` gives hunts side by side their own
  // step orders.
  SearchOutcome probe(const Position& start, int draw, int way, const SearchLimits& limits,
                      MemoryLimit* memory = nullptr, std::size_t leave = 0);
  // Run `run` of a hunt whose budgets grow from run to run: best-first, but
  // drawing three the second run and every other run from the sixth on
  // spend their budgets on probes instead. Most wins best-first finds come
  // in the first runs; from the sixth rather than the eighth, one thread won
  // the slowest wins of 1000 deals in 30 to 60 % fewer positions. Of the
  // deals that outlast the first run, many are won by probes within a few
  // thousand positions (390 and 938 among them) and were kept waiting
  // behind four more best-first runs: with the second run probing too, one
  // thread won the deals it wins within 300 k positions in about a quarter
  // fewer positions all told, over two sets of step orders, while the wins
  // of the third to fifth runs come as before.
  SearchOutcome hunt(const Position& start, int draw, int run, const SearchLimits& limits,
                     MemoryLimit* memory = nullptr, std::size_t leave = 0);
  static constexpr std::uint64_t kShortRun = 1000;
  static constexpr int kBestFirstRuns = 4;
  // The run that probes before the last best-first runs.
  static constexpr int kEarlyProbeRun = 2;

  // Whether the last run stopped because `memory` had no more to give.
  bool ranOutOfMemory() const { return outOfMemory_; }

  void clearStats() {
    stats_ = {};
    probes_ = 0;
    tableBytes_ = 0;
  }
  const RunStats& stats() const { return stats_; }
  std::size_t tableBytes() const { return tableBytes_; }
  // What its table and queue hold between runs.
  std::size_t heldBytes() const { return bestFirst_.heldBytes(table_) + smallTable_.bytes(); }
  // After a win: the safe moves from the start, then the winning steps.
  const std::vector<Step>& opening() const { return opening_; }
  const std::vector<Step>& line() const { return line_; }

 private:
  SearchOutcome runSeeded(const Position& start, int draw, std::uint64_t seed, const SearchLimits& limits,
                          MemoryLimit* memory, std::size_t leave, Strategy strategy);
  SearchOutcome runDepthFirst(StateTable& table, const SearchLimits& limits, std::uint64_t seed, RunStats& r,
                              MemoryLimit* memory, std::size_t leave);

  SearchState state_;
  StateTable table_;
  StateTable smallTable_;  // for the shortest depth-first runs
  BestFirstSearch bestFirst_;
  DepthFirstSearch depthFirst_;
  bool outOfMemory_ = false;
  std::uint64_t probes_ = 0;  // probes made since clearStats()
  RunStats stats_;
  std::size_t tableBytes_ = 0;
  std::vector<Step> opening_;
  std::vector<Step> line_;
};

}  // namespace klondike::solver::detail
