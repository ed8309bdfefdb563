#pragma once

#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// Whether a card can go home by the time the first card of a buried set
// turns (see BuriedCore): the card lying on the set's top card at that
// turn, or a card that has to leave a holder needed then. Going home needs
// every lower card of its suit home first, and each of those has to shed
// the card lying on it before, at a moment of its own: here we look at that
// moment, with the cards kept in the stock until then.
class HomeAtTurn {
 public:
  using Mask = std::uint64_t;

  explicit HomeAtTurn(const SearchState& s);

  // True when `z` cannot go home at the first turn or before it. `homeless`
  // holds the cards that never go home before that turn, `noHolder` those
  // that never hold a card before it. Certain.
  bool ruledOut(Card z, Mask homeless, Mask noHolder) const;

 private:
  Card cardOn(Card c) const;
  bool onHolder(Card c) const;
  Mask restingOn(Card c, Mask excluded) const;
  bool waitsOn(Card h, Card x, Mask homeless, Mask excluded) const;

  const SearchState& s_;
  Mask columnCards_;
};

}  // namespace klondike::solver::detail
