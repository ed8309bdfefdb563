#pragma once

#include <cstdint>

#include "klondike_solver/card.h"

// Whole-deck card sets over card ids (13 bits a suit, clubs, diamonds,
// hearts, spades), and the few shifts the stuck rules use to move a set
// along its suits or onto the cards' holders in one go.
namespace klondike::solver::detail::card_masks {

using Mask = std::uint64_t;

constexpr Mask bit(Card c) { return Mask{1} << c; }
constexpr bool single(Mask m) { return m != 0 && (m & (m - 1)) == 0; }
constexpr Card first(Mask m) { return static_cast<Card>(__builtin_ctzll(m)); }

inline constexpr Mask kAllCards = (Mask{1} << kCardCount) - 1;
inline constexpr Mask kKings = Mask{1} << 12 | Mask{1} << 25 | Mask{1} << 38 | Mask{1} << 51;

// In each suit's 13 bits, the ranks from `low` to `high` (0 for the Ace).
constexpr Mask lanesBetween(int low, int high) {
  Mask m = 0;
  for (int suit = 0; suit < 4; ++suit) m |= (Mask{0x1FFF} >> low << low & Mask{0x1FFF} >> (12 - high)) << (13 * suit);
  return m;
}

// Per suit, the cards from its lowest card in m upwards: m smeared up
// within each suit, nothing carried into the next one.
constexpr Mask fromLowestUp(Mask m) {
  m |= m << 1 & lanesBetween(1, 12);
  m |= m << 2 & lanesBetween(2, 12);
  m |= m << 4 & lanesBetween(4, 12);
  m |= m << 8 & lanesBetween(8, 12);
  return m;
}

// Per suit, the cards from its highest card in m downwards.
constexpr Mask toHighestDown(Mask m) {
  m |= m >> 1 & lanesBetween(0, 11);
  m |= m >> 2 & lanesBetween(0, 10);
  m |= m >> 4 & lanesBetween(0, 8);
  m |= m >> 8 & lanesBetween(0, 4);
  return m;
}

// Per suit, the cards above its lowest card in m.
constexpr Mask aboveLowest(Mask m) { return fromLowestUp(m) << 1 & lanesBetween(1, 12); }

static_assert(fromLowestUp(Mask{1} << 3 | Mask{1} << 20) == (Mask{0x1FFF} >> 3 << 3 | Mask{0x1FFF} >> 7 << 20));
static_assert(toHighestDown(Mask{1} << 3 | Mask{1} << 20 | Mask{1} << 51) == (Mask{0xF} | Mask{0xFF} << 13 | Mask{0x1FFF} << 39));
static_assert(aboveLowest(Mask{1} << 3 | Mask{1} << 20) == ((Mask{0x1FFF} & ~Mask{0xF}) | (Mask{0x1FFF} << 13 & ~(Mask{0xFF} << 13))));
static_assert(aboveLowest(Mask{1} << 12 | Mask{1} << 51) == 0);

// The cards with a holder among those in m: one rank lower, other colour.
constexpr Mask withHolder(Mask m) {
  constexpr Mask kLane = 0x1FFF;
  const Mask black = (m & kLane) | (m >> 39 & kLane);  // clubs and spades
  const Mask red = (m >> 13 & kLane) | (m >> 26 & kLane);  // diamonds and hearts
  const Mask forRed = black >> 1;
  const Mask forBlack = red >> 1;
  return forBlack | forRed << 13 | forRed << 26 | forBlack << 39;
}

// The cards with both of their holders in m.
constexpr Mask withBothHolders(Mask m) {
  constexpr Mask kLane = 0x1FFF;
  const Mask black = m & kLane & (m >> 39);  // clubs and spades
  const Mask red = (m >> 13) & kLane & (m >> 26);  // diamonds and hearts
  const Mask forRed = black >> 1;
  const Mask forBlack = red >> 1;
  return forBlack | forRed << 13 | forRed << 26 | forBlack << 39;
}

// The cards that can hold one of those in m: one rank higher, other colour.
constexpr Mask holdersOfAll(Mask m) {
  constexpr Mask kLane = 0x1FFF;
  const Mask black = (m & kLane) | (m >> 39 & kLane);  // clubs and spades
  const Mask red = (m >> 13 & kLane) | (m >> 26 & kLane);  // diamonds and hearts
  const Mask forBlack = black << 1 & kLane;
  const Mask forRed = red << 1 & kLane;
  return forRed | forBlack << 13 | forBlack << 26 | forRed << 39;
}

static_assert(holdersOfAll(Mask{1} << 4 | Mask{1} << 12) == (Mask{1} << 18 | Mask{1} << 31));
static_assert(holdersOfAll(Mask{1} << 17) == (Mask{1} << 5 | Mask{1} << 44));

}  // namespace klondike::solver::detail::card_masks
