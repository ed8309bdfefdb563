/*
 * Runs one search in slices: begin sets up the board, and each call of spend goes on where the
 * last one stopped.
 */
#include "proof_search.h"

#include "opening.h"

namespace klondike::solver::detail {

void ProofSearch::begin(const Position& start, int draw) {
  draw_ = draw;
  started_ = false;
  stats_ = {};
  order_ = StepOrder();
  state_.setShortcuts(false);
  loadStart(state_, start, draw, opening_);
}

SearchOutcome ProofSearch::spend(std::uint64_t states, SearchLimits limits) {
  // The limit is a running total: after 5000 states, 1000 more makes 6000. A sum that would
  // overflow becomes 0, no limit.
  limits.maxStates = states > ~stats_.states ? 0 : stats_.states + states;
  if (!started_) {
    started_ = true;
    table_.reset();
    return search_.run(state_, table_, limits, order_, stats_, line_);
  }
  return search_.resume(state_, table_, limits, order_, stats_, line_);
}

}  // namespace klondike::solver::detail
