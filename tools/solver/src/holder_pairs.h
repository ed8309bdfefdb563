#pragma once

#include <array>
#include <cstdint>

#include "relaxation.h"
#include "search_state.h"

namespace klondike::solver::detail {

// Cards of one colour and rank share their two holders, and a holder takes
// one card at a time. Some cards must move onto a holder when they first
// move: they lie on a face-down card (or are face down), so no run based
// lower down carries them away, and they cannot go home before they move.
// When two such cards of one colour and rank, or one of them and its twin
// lying above it, need both holders at once, and those holders in turn
// need cards to lie on that are not there in time, one of the two never
// moves. The relaxation misses this: it lets one card serve two.
class HolderPairs {
 public:
  HolderPairs(const SearchState& s, const Relaxation& relaxation);

  // True when some such pair can never both be served. Certain.
  bool lacking();

 private:
  using Mask = Relaxation::Mask;
  // Cards known to have moved: the two of the pair, then up to two a rank
  // from the rank above theirs up to the Queens.
  using Moved = std::array<Card, 24>;

  bool bound(Card c);
  struct Reach {
    Mask top;
    Mask home;
  };
  const Reach& before(Card c);
  bool above(Card x, Card y) const;
  bool movesFirst(Card h, const Moved& moved, int movers) const;
  bool holdsNow(Card p, Mask lower) const;
  bool holdersFit(Card card, int need, Mask top, Moved moved, int movers) const;
  bool orderWorks(Card first, Card second);

  const SearchState& s_;
  const Relaxation& relaxation_;
  Mask inColumns_;  // the cards in the columns, by card id
  Mask onDown_ = 0;  // lying on a face-down card, or face down, not at the floor
  Mask bound_ = 0;   // known to move onto a holder when they first move
  // What can happen before each card first moves, worked out once (left
  // uninitialised: only entries marked in known_ are read).
  std::array<Reach, kCardCount> before_;
  Mask known_ = 0;
};

}  // namespace klondike::solver::detail
