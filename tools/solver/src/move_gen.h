#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "search_move.h"
#include "search_state.h"

namespace klondike::solver::detail {

// Calls f(index, taps) for every stock card that taps alone can bring to the
// top of the waste, with the number of taps that takes.
template <typename F>
void forEachReachableStockCard(const SearchState& s, F&& f) {
  const int n = s.stockSize();
  std::uint64_t seen = 0;
  int pos = s.stockPos();
  for (int taps = 0; !(seen >> pos & 1); ++taps) {
    seen |= std::uint64_t{1} << pos;
    if (pos > 0) f(pos - 1, taps);
    pos = pos == n ? 0 : std::min(pos + s.draw(), n);
  }
}

// How strongly to shuffle the usual order of the steps: restarted searches
// try the same ideas in a different order so that one early mistake does
// not cost them the whole budget.
class StepOrder {
 public:
  StepOrder() = default;
  StepOrder(std::uint64_t seed, int spread) : rng_(seed | 1), spread_(spread) {}
  int noise() {
    if (spread_ == 0) return 0;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return static_cast<int>(rng_ % static_cast<std::uint64_t>(spread_));
  }

 private:
  std::uint64_t rng_ = 1;
  int spread_ = 0;
};

// Appends the steps worth trying from s, most promising first. Leaves out
// steps that can only lead back to an equivalent board.
void generateSteps(const SearchState& s, std::vector<Step>& out, StepOrder& order);

// The same, among `candidates`: next cards home that lie free as
// findSafeStep says.
bool findSafeStepAmong(const SearchState& s, std::uint64_t candidates, Step& step);

// A move to the foundation that no winning line needs to postpone. Only the
// next card of each suit can go home, from a column's top or, with one card
// a tap, from the stock: taking a card out of the stock then never changes
// which others can be reached, so a safe stock card may go home at once.
// Called after every move, and mostly there is none: that much is seen here.
inline bool findSafeStep(const SearchState& s, Step& step) {
  const std::uint64_t free = s.topsMask() | (s.draw() == 1 ? s.stockMask() : 0);
  const std::uint64_t candidates = s.nextHomeMask() & free;
  return candidates != 0 && findSafeStepAmong(s, candidates, step);
}

}  // namespace klondike::solver::detail
