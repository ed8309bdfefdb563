#pragma once

#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// The cards that can never hold another while a face-down card `a` above
// the core is still down, when `a` must go onto one holder as the first
// core card turns. A card that could only ever come onto that holder, and
// never leave it, must keep out of the columns, and with `a` down its
// holder is gone too. BuriedCore hands what is found here to
// PlacesBeforeTurn, to look at the board just before `a` turns.
class ShutOut {
 public:
  using Mask = std::uint64_t;

  // `noHolder`: the cards never a top in a column before the core turns;
  // `homeless`: those never home before then.
  ShutOut(const SearchState& s, Mask noHolder, Mask homeless) : s_(s), noHolder_(noHolder), homeless_(homeless) {}

  // The cards that never hold another before the core turns, given that
  // a card goes onto `holder` then. `noHolder` among them. `shut` tells
  // whether any were kept out for the sake of `holder`.
  Mask beforeTurn(Card holder, bool& shut) const;
  // Those that never hold another before `a` turns, with `beforeTurn` as
  // found for the holder `a` goes onto at the core turn.
  Mask whileDown(Card a, Mask beforeTurn) const;

  // Which card lies on the lowest face-up card of each column with
  // face-down cards, as a key. With cards shut out, whether the card on a
  // face-down card can get home hangs on what lies on it.
  static std::uint64_t runsKey(const SearchState& s);

 private:
  Mask outside() const;

  const SearchState& s_;
  Mask noHolder_;
  Mask homeless_;
};

}  // namespace klondike::solver::detail
