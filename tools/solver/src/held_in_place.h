#pragma once

#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// Whether a card lying on a card can never leave it before the first turn
// of a buried set (see BuriedCore), even though it has another holder that
// may some time be a top: that holder can only reach the top of a column
// through cards that lie beneath the card, or through cards that need
// those, and none of them is a top while the card stays.
class HeldInPlace {
 public:
  using Mask = std::uint64_t;

  explicit HeldInPlace(const SearchState& s);

  // True when the column card x, never home before the turn, never leaves
  // the card it lies on before it: `beneath` holds the cards beneath x in
  // its column, `others` its holders other than the card it lies on that
  // may be a top before the turn, `noHolder` the cards never a top in a
  // column before it, `neverHome` those never home before it. Certain.
  bool staysOn(Card x, Mask beneath, Mask others, Mask noHolder, Mask neverHome) const;

  // The holders of the cards in m: one rank higher, the other colour.
  static constexpr Mask holdersOf(Mask m) {
    constexpr Mask kLane = 0x1FFF;
    const Mask blackUp = ((m & kLane) | (m >> 39 & kLane)) << 1 & kLane;
    const Mask redUp = ((m >> 13 & kLane) | (m >> 26 & kLane)) << 1 & kLane;
    return blackUp << 13 | blackUp << 26 | redUp | redUp << 39;
  }

 private:
  const SearchState& s_;
  Mask columnCards_;
};

}  // namespace klondike::solver::detail
