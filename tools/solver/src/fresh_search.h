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
  // some wins hang on a long line of stock cards taken out in one order
  // early on, which best-first keeps leaving for boards that look better;
  // depth-first with a shuffled step order follows one line to its end, and
  // wins those deals several times as often in the same positions, each of
  // them cheaper.
  enum class Strategy { BestFirst, DepthFirst };
  // How a hunt restarting again and again with growing budgets searches its
  // run `run`: drawing three, every other run depth-first once the first
  // few have failed. Most wins best-first finds come in those first runs.
  static Strategy strategyFor(int draw, int run) {
    return draw == 3 && run > kBestFirstRuns && run % 2 == 0 ? Strategy::DepthFirst : Strategy::BestFirst;
  }
  static constexpr int kBestFirstRuns = 6;

  // One search; `run` seeds the step order and the noise, so the same run
  // searches the same way. Never Exhausted: with shortcuts that would prove
  // nothing. With `memory`, its table and queue stay within what that lets
  // them have, leaving `leave` bytes to others (see BestFirstSearch::run).
  SearchOutcome run(const Position& start, int draw, int run, const SearchLimits& limits,
                    MemoryLimit* memory = nullptr, std::size_t leave = 0,
                    Strategy strategy = Strategy::BestFirst);
  // Whether the last run stopped because `memory` had no more to give.
  bool ranOutOfMemory() const { return outOfMemory_; }

  void clearStats() {
    stats_ = {};
    tableBytes_ = 0;
  }
  const RunStats& stats() const { return stats_; }
  std::size_t tableBytes() const { return tableBytes_; }
  // What its table and queue hold between runs.
  std::size_t heldBytes() const { return bestFirst_.heldBytes(table_); }
  // After a win: the safe moves from the start, then the winning steps.
  const std::vector<Step>& opening() const { return opening_; }
  const std::vector<Step>& line() const { return line_; }

 private:
  SearchOutcome runDepthFirst(const SearchLimits& limits, std::uint64_t seed, RunStats& r, MemoryLimit* memory,
                              std::size_t leave);

  SearchState state_;
  StateTable table_;
  BestFirstSearch bestFirst_;
  DepthFirstSearch depthFirst_;
  bool outOfMemory_ = false;
  RunStats stats_;
  std::size_t tableBytes_ = 0;
  std::vector<Step> opening_;
  std::vector<Step> line_;
};

}  // namespace klondike::solver::detail
