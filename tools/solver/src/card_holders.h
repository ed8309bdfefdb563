#pragma once

#include <array>
#include <cstdint>

#include "klondike_solver/card.h"

namespace klondike::solver::detail {

// For each card, the two cards it can be put on: one rank higher, the
// other colour (none for a King).
inline constexpr std::array<std::uint64_t, kCardCount> kHolders = [] {
  std::array<std::uint64_t, kCardCount> h{};
  for (Card c = 0; c < kCardCount; ++c) {
    if (rankOf(c) == 13) continue;
    for (int suit = 0; suit < 4; ++suit)
      if ((suit == 1 || suit == 2) != isRed(c)) h[c] |= std::uint64_t{1} << makeCard(suit, rankOf(c) + 1);
  }
  return h;
}();

}  // namespace klondike::solver::detail
