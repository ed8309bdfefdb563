#pragma once

#include <cstdint>
#include <vector>

#include "depth_first.h"
#include "klondike_solver/position.h"
#include "search_limits.h"
#include "search_state.h"
#include "state_table.h"

namespace klondike::solver::detail {

// A depth-first search from the start, without shortcuts, that keeps its
// own board and table between slices of budget: the search that can prove
// a deal lost.
class ProofSearch {
 public:
  // Sets up a new search of `start` in the given draw.
  void begin(const Position& start, int draw);
  // Spends up to `states` more positions; the outcome of the whole search so far.
  SearchOutcome spend(std::uint64_t states, SearchLimits limits);

  int draw() const { return draw_; }
  bool started() const { return started_; }
  const RunStats& stats() const { return stats_; }
  std::size_t tableBytes() const { return table_.bytes(); }
  const std::vector<Step>& opening() const { return opening_; }
  const std::vector<Step>& line() const { return line_; }

 private:
  int draw_ = 1;
  bool started_ = false;
  SearchState state_;
  StateTable table_;
  DepthFirstSearch search_;
  StepOrder order_;
  RunStats stats_;
  std::vector<Step> opening_;
  std::vector<Step> line_;
};

}  // namespace klondike::solver::detail
