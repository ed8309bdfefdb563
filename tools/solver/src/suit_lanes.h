#pragma once

#include <array>
#include <cstdint>

#include "klondike_solver/card.h"

namespace klondike::solver::detail {

// Card sets with a lane of 16 bits per suit (the card of rank r at bit
// r - 1 of its suit's lane), so one add or shift works on all four suits
// at once. The top three bits of each lane stay clear, so carries and
// shifts never spill into the next suit.
namespace lanes {

using Mask = std::uint64_t;

inline constexpr Mask kCards = 0x1FFF'1FFF'1FFF'1FFF;
inline constexpr Mask kAces = 0x0001'0001'0001'0001;
inline constexpr Mask kKings = 0x1000'1000'1000'1000;
inline constexpr int kLanes = 64;

inline constexpr std::array<std::uint8_t, kCardCount> kLaneOf = [] {
  std::array<std::uint8_t, kCardCount> lane{};
  for (int c = 0; c < kCardCount; ++c) lane[c] = static_cast<std::uint8_t>(c + 3 * (c / 13));
  return lane;
}();
constexpr int laneOf(Card c) { return kLaneOf[c]; }
constexpr Mask laneBit(Card c) { return Mask{1} << kLaneOf[c]; }

// From and to sets over card ids.
constexpr Mask fromCards(Mask cards) {
  return (cards & 0x1FFF) | (cards >> 13 & 0x1FFF) << 16 | (cards >> 26 & 0x1FFF) << 32 |
         (cards >> 39 & 0x1FFF) << 48;
}
constexpr Mask toCards(Mask m) {
  return (m & 0x1FFF) | (m >> 16 & 0x1FFF) << 13 | (m >> 32 & 0x1FFF) << 26 | (m >> 48 & 0x1FFF) << 39;
}

}  // namespace lanes
}  // namespace klondike::solver::detail
