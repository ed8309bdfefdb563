#pragma once

#include "suit_lanes.h"

namespace klondike::solver::detail::lanes {

// The rules the stuck test applies to whole suit lanes at once.

// Clubs 0 and spades 3 are black, diamonds 1 and hearts 2 red: each lane
// gets the two lanes of the other colour.
constexpr Mask otherColour(Mask m) {
  const Mask swapped = (m >> 16 & 0x0000'FFFF'0000'FFFF) | (m << 16 & 0xFFFF'0000'FFFF'0000);
  return swapped | (m << 32 | m >> 32);
}

// Cards with a holder (one higher, other colour) in `top`; Kings once some
// column can be empty.
constexpr Mask holderInReach(Mask top, bool emptyColumn) {
  return (otherColour(top) >> 1 & kCards) | (emptyColumn ? kKings : 0);
}

// Per suit, the unbroken run from the Ace upwards.
constexpr Mask homeRuns(Mask eligible) { return (eligible ^ (eligible + kAces)) >> 1 & kCards; }

// Cards whose next lower card of the suit is home (or that are Aces).
constexpr Mask homeBelow(Mask home) { return (home << 1 | kAces) & kCards; }

}  // namespace klondike::solver::detail::lanes
