#pragma once

#include <array>
#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// Where every card can be at the moment just before the first card of a
// set of face-down cards (the core) turns. BuriedCore looks at the cards
// that must move before that turn one holder at a time; here a holder that
// must be a top then, or a card that must be home then, rules out places
// for every other card at once. A card with no place left, or home while
// it cannot be, shows that the core card cannot be the first to turn.
class PlacesBeforeTurn {
 public:
  using Mask = std::uint64_t;

  explicit PlacesBeforeTurn(const SearchState& s);

  // True when the core card that `a` lies on cannot be the first core card
  // to turn. `covered` holds the cards never a top before that turn (the
  // core among them), `homeless` those that never go home before it, and
  // `noHolder` the cards that never hold another before it. Certain.
  bool ruledOut(Card a, Mask covered, Mask homeless, Mask noHolder) const;

 private:
  Mask lyingOn(Mask m) const;

  const SearchState& s_;
  Mask columnCards_ = 0;
  Mask inSequence_ = 0;  // face up, on a face-up card that can hold it
  std::array<Mask, kCardCount> onTop_{};  // the card lying on it, as a bit; 0 for a top
};

}  // namespace klondike::solver::detail
