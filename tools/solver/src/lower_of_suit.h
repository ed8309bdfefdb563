#pragma once

#include <array>
#include <cstdint>

#include "klondike_solver/card.h"

namespace klondike::solver::detail {

// For each card, the set (bit per card id) of the lower cards of its suit:
// the cards that must be home before it can go home.
inline constexpr std::array<std::uint64_t, kCardCount> kLowerOfSuit = [] {
  std::array<std::uint64_t, kCardCount> lower{};
  for (Card c = 0; c < kCardCount; ++c)
    for (Card y = 0; y < kCardCount; ++y)
      if (suitOf(y) == suitOf(c) && rankOf(y) < rankOf(c)) lower[c] |= std::uint64_t{1} << y;
  return lower;
}();

}  // namespace klondike::solver::detail
