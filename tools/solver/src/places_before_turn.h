#pragma once

#include <array>
#include <cstdint>

#include "card_holders.h"
#include "card_masks.h"
#include "lower_of_suit.h"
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
  // The same from what the caller has already gathered from the board:
  // the face-up cards lying on a face-up card that holds them, and for
  // each card the card lying on it, as a bit (0 for a top or a card out
  // of the columns).
  PlacesBeforeTurn(const SearchState& s, Mask inSequence, const std::array<Mask, kCardCount>& onTop)
      : s_(s), columnCards_(s.columnsMask()), inSequence_(inSequence), onTop_(onTop) {}

  // True when the core card that `a` lies on cannot be the first core card
  // to turn. `covered` holds the cards never a top before that turn (the
  // core among them), `homeless` those that never go home before it, and
  // `noHolder` the cards that never hold another before it. Certain.
  bool ruledOut(Card a, Mask covered, Mask homeless, Mask noHolder) const {
    // Only a holder a needs, or cards it sends home, pin enough down to be
    // worth following: first see whether a has a choice. Most often it
    // has, which is seen here without a call.
    if (card_masks::kKings >> a & 1) return false;
    // A covered a still has a card on it at t, so it moves onto a holder.
    const bool aHomeless = ((homeless | covered) >> a & 1) || (kLowerOfSuit[a] & (covered | homeless));
    const Mask options = kHolders[a] & ~noHolder;
    const bool choice = (options & (options - 1)) != 0;
    if (aHomeless ? choice : options != 0) return false;
    if (options == 0 && aHomeless) return true;
    return followed(a, covered, homeless, noHolder, aHomeless, options);
  }

 private:
  // The rest of ruledOut, once a has at most one holder left.
  bool followed(Card a, Mask covered, Mask homeless, Mask noHolder, bool aHomeless, Mask options) const;
  Mask lyingOn(Mask m) const;

  const SearchState& s_;
  Mask columnCards_ = 0;
  Mask inSequence_ = 0;  // face up, on a face-up card that can hold it
  std::array<Mask, kCardCount> onTop_{};  // the card lying on it, as a bit; 0 for a top
};

}  // namespace klondike::solver::detail
