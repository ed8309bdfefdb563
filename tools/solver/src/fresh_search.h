#pragma once

#include <cstdint>
#include <vector>

#include "best_first.h"
#include "klondike_solver/position.h"
#include "search_limits.h"
#include "search_state.h"
#include "state_table.h"

namespace klondike::solver::detail {

// Searches that start afresh each time with their own budget, a shuffled
// step order, a noisy score and shortcuts, best-first: they hunt for wins and
// never prove a deal lost.
class FreshSearch {
 public:
  // One search; `run` seeds the step order and the noise, so the same run
  // searches the same way. Never Exhausted: with shortcuts that would prove
  // nothing. With `memory`, its table and queue stay within what that lets
  // them have, leaving `leave` bytes to others (see BestFirstSearch::run).
  SearchOutcome run(const Position& start, int draw, int run, const SearchLimits& limits,
                    MemoryLimit* memory = nullptr, std::size_t leave = 0);
  // Whether the last run stopped because `memory` had no more to give.
  bool ranOutOfMemory() const { return bestFirst_.ranOutOfMemory(); }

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
  SearchState state_;
  StateTable table_;
  BestFirstSearch bestFirst_;
  RunStats stats_;
  std::size_t tableBytes_ = 0;
  std::vector<Step> opening_;
  std::vector<Step> line_;
};

}  // namespace klondike::solver::detail
