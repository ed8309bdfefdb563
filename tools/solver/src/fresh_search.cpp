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
constexpr std::uint64_t kSeedStep = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kProbeSeeds = 0x5DEECE66DULL << 20;

// 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ... for i from 1: with 2^k - 1 the first
// such number from i up, 2^(k-1) when i is it, else the same as for
// i - 2^(k-1) + 1.
std::uint64_t restartFactor(std::uint64_t i) {
  for (;;) {
    int k = 1;
    while ((std::uint64_t{1} << k) - 1 < i) ++k;
    if ((std::uint64_t{1} << k) - 1 == i) return std::uint64_t{1} << (k - 1);
    i -= (std::uint64_t{1} << (k - 1)) - 1;
  }
}

// Runs this short store their positions in the smallest table.
constexpr std::uint64_t kSmallRunPositions = 8000;

// Smallest table a depth-first run asks room for: what the table keeps
// between runs anyway.
constexpr std::size_t kSmallTable = std::size_t{1} << 20;

// What a table of `bytes` grows to as it stores `positions`, counting the
// old slots it holds while it moves its keys to the doubled ones.
std::size_t tablePeakFor(std::uint64_t positions, std::size_t bytes) {
  std::size_t slots = std::max(std::size_t{1} << 14, bytes / sizeof(std::uint64_t));
  const std::size_t first = slots;
  while (positions * 4 > slots * 3) slots *= 2;
  return slots * sizeof(std::uint64_t) * (slots > first ? 3 : 2) / 2;
}
}  // namespace

SearchOutcome FreshSearch::run(const Position& start, int draw, int run, const SearchLimits& limits,
                               MemoryLimit* memory, std::size_t leave, Strategy strategy) {
  return runSeeded(start, draw, kSeedStep * static_cast<std::uint64_t>(run), limits, memory, leave, strategy);
}

SearchOutcome FreshSearch::probe(const Position& start, int draw, int way, const SearchLimits& limits,
                                 MemoryLimit* memory, std::size_t leave) {
  const std::uint64_t began = stats_.states;
  for (;;) {
    const std::uint64_t spent = stats_.states - began;
    if (limits.maxStates > 0 && spent >= limits.maxStates) return SearchOutcome::OutOfBudget;
    // Most probes are too short to look at the clock themselves.
    if ((limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) ||
        (limits.hasDeadline && Clock::now() > limits.deadline))
      return SearchOutcome::OutOfBudget;
    ++probes_;
    SearchLimits one = limits;
    one.maxStates = kShortRun * restartFactor(probes_);
    if (limits.maxStates > 0) one.maxStates = std::min(one.maxStates, limits.maxStates - spent);
    // Apart from the seeds of run(), which count up from one.
    const std::uint64_t seed = kSeedStep * (probes_ << 8 | (static_cast<std::uint64_t>(way) & 0xFF)) ^ kProbeSeeds;
    const SearchOutcome outcome = runSeeded(start, draw, seed, one, memory, leave, Strategy::DepthFirst);
    if (outcome == SearchOutcome::Won || outOfMemory_) return outcome;
  }
}

SearchOutcome FreshSearch::hunt(const Position& start, int draw, int run, const SearchLimits& limits,
                                MemoryLimit* memory, std::size_t leave) {
  const bool probes = run == kEarlyProbeRun || (run > kBestFirstRuns && run % 2 == 0);
  if (draw == 3 && probes) return probe(start, draw, 0, limits, memory, leave);
  return this->run(start, draw, run, limits, memory, leave);
}

SearchOutcome FreshSearch::runSeeded(const Position& start, int draw, std::uint64_t seed, const SearchLimits& limits,
                                     MemoryLimit* memory, std::size_t leave, Strategy strategy) {
  state_.setShortcuts(true);
  loadStart(state_, start, draw, opening_);
  RunStats r;
  SearchOutcome outcome;
  if (strategy == Strategy::DepthFirst) {
    // Most probes fit in the smallest table: kept apart, it is not a large
    // one cleared again for each of them.
    StateTable& table = limits.maxStates > 0 && limits.maxStates <= kSmallRunPositions ? smallTable_ : table_;
    table.reset();
    outcome = runDepthFirst(table, limits, seed, r, memory, leave);
  } else {
    table_.reset();
    StepOrder order(seed, kShuffle);
    StepOrder jitter(~seed, kJitter);
    outcome = bestFirst_.run(state_, table_, limits, order, jitter, r, line_, memory, leave);
    outOfMemory_ = bestFirst_.ranOutOfMemory();
    tableBytes_ = std::max(tableBytes_, bestFirst_.tableBytes());
  }
  stats_.add(r);
  return outcome == SearchOutcome::Exhausted ? SearchOutcome::OutOfBudget : outcome;
}

// A depth-first run stores one key a position and little else, so it asks
// the memory limit once for the table its budget can fill; when the limit
// will not give that, the run gets the budget that fits.
SearchOutcome FreshSearch::runDepthFirst(StateTable& table, const SearchLimits& limits, std::uint64_t seed,
                                         RunStats& r, MemoryLimit* memory, std::size_t leave) {
  outOfMemory_ = false;
  SearchLimits own = limits;
  std::size_t taken = 0;
  bool shortened = false;  // the limit gave room for fewer positions than asked
  if (memory != nullptr) {
    std::uint64_t budget = limits.maxStates;
    // Without a budget the run could fill any table: it gets what the
    // largest table the limit may hold would take.
    if (budget == 0) budget = std::uint64_t{1} << 30;
    for (;;) {
      // The search looks at its budget after each position it expands, so
      // boards found stuck just then may take it a little past.
      const std::size_t need = tablePeakFor(budget + budget / 8 + 1024, table.bytes());
      if (memory->take(need + leave)) {
        memory->giveBack(leave);
        taken = need;
        break;
      }
      if (need <= kSmallTable) {
        outOfMemory_ = true;
        return SearchOutcome::OutOfBudget;
      }
      budget /= 2;
      shortened = true;
    }
    own.maxStates = budget;
  }
  StepOrder order(seed, kShuffle);
  // A column to empty for a King on face-down cards waits behind every
  // stock card in the usual order, and a short run seldom comes back to it.
  // Tried first on half such boards, probes win the slowest wins drawing
  // three in a fraction of the positions (deal 758 a sixth, 390 a
  // hundredth, 719 at all), most others in about as many as before.
  depthFirst_.setKingRoomFirst(true);
  const SearchOutcome outcome = depthFirst_.run(state_, table, own, order, r, line_);
  tableBytes_ = std::max(tableBytes_, table.bytes());
  if (memory != nullptr) {
    // A table bigger than the limit charged for would sit outside it.
    if (table.bytes() > kSmallTable) table.reset();
    memory->giveBack(taken);
    // Stopped short by the limit rather than the budget asked for.
    if (outcome != SearchOutcome::Won && shortened && r.states >= own.maxStates) outOfMemory_ = true;
  }
  return outcome;
}

}  // namespace klondike::solver::detail
