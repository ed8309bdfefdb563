#pragma once

#include <cstdint>

#include "card_masks.h"
#include "search_state.h"

namespace klondike::solver::detail {

// Whether a card that was in the stock at the last look (`stock`) has come
// out while a lower card of its suit is face down. Such a card cannot go
// home before that card turns: out of the stock it needs a place in the
// columns until then, which the buried-card test may find it has not, so
// that test is asked again. Only decides when to ask: never a verdict.
inline bool outOfStockAboveDown(const SearchState& s, std::uint64_t stock) {
  return (stock & ~s.stockMask() & card_masks::aboveLowest(s.faceDownMask())) != 0;
}

}  // namespace klondike::solver::detail
