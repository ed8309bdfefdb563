#include "fresh_search.h"

#include <algorithm>

#include "opening.h"

namespace klondike::solver::detail {

namespace {
// How much the step order is shuffled, against the gaps between the scores
// of the usual order.
constexpr int kShuffle = 300;
}  // namespace

SearchOutcome FreshSearch::run(const Position& start, int draw, int run, const SearchLimits& limits) {
  state_.setShortcuts(true);
  loadStart(state_, start, draw, opening_);
  table_.reset();
  StepOrder order(0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(run), kShuffle);
  RunStats r;
  const SearchOutcome outcome = run % 2 == 0 ? depthFirst_.run(state_, table_, limits, order, r, line_)
                                             : bestFirst_.run(state_, table_, limits, order, r, line_);
  stats_.add(r);
  tableBytes_ = std::max(tableBytes_, table_.bytes());
  return outcome == SearchOutcome::Exhausted ? SearchOutcome::OutOfBudget : outcome;
}

}  // namespace klondike::solver::detail
