#pragma once

#include <array>
#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// Holders that can never go home before the first card of a buried set
// turns (see BuriedCore), because a card that must leave a lower card of
// the holder's suit first can only ever go onto that holder and never
// leave it again.
class TiedHolders {
 public:
  using Mask = std::uint64_t;
  // `movers` are column cards, no Kings, that never go home before the
  // turn and whose first move starts a run (so they leave their place
  // alone); `below` gives the cards beneath each card in its column, and
  // `noHolder` the cards that never hold a card before the turn. Returns
  // the holders found so. Certain.
  static Mask find(Mask movers, const std::array<Mask, kCardCount>& below, Mask noHolder);
};

}  // namespace klondike::solver::detail
