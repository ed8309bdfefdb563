#include "fresh_search.h"

#include <algorithm>

#include "opening.h"

namespace klondike::solver::detail {

namespace {
// How much the step order is shuffled, against the gaps between the scores
// of the usual order.
constexpr int kShuffle = 300;
// Noise on the score of each position, worth up to sixteen face-down cards.
// Hard deals sit on wide plateaus of equal scores where one early choice
// decides the cost; with this much noise each restart leaves them by another
// way. On the slowest deals of a thousand this won about a quarter more of
// them in the same number of positions than depth-first and best-first
// searches without noise taking turns.
constexpr int kJitter = 128;
}  // namespace

SearchOutcome FreshSearch::run(const Position& start, int draw, int run, const SearchLimits& limits,
                               MemoryLimit* memory, std::size_t leave) {
  state_.setShortcuts(true);
  loadStart(state_, start, draw, opening_);
  table_.reset();
  const auto seed = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(run);
  StepOrder order(seed, kShuffle);
  StepOrder jitter(~seed, kJitter);
  RunStats r;
  const SearchOutcome outcome = bestFirst_.run(state_, table_, limits, order, jitter, r, line_, memory, leave);
  stats_.add(r);
  tableBytes_ = std::max(tableBytes_, bestFirst_.tableBytes());
  return outcome == SearchOutcome::Exhausted ? SearchOutcome::OutOfBudget : outcome;
}

}  // namespace klondike::solver::detail
