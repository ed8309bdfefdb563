#include "shut_out.h"

#include "card_masks.h"

namespace klondike::solver::detail {

// Why the answer is certain. Let t be the first time a core card turns: at
// t, `a` leaves the core card beneath it and goes onto `holder`, so that
// `holder` is a top just before t. Take a card x outside the columns (in
// the stock or home), no King, never home before t, whose holders other
// than `holder` never hold a card before t. Were x in a column some time
// before t, it would have come onto `holder` and could leave it neither for
// home nor for another holder, nor, not being a King, for an empty column:
// `holder` would still be covered at t. So x stays out of the columns until
// t and holds nothing. A card outside the columns, no King, whose holders
// never hold a card before t, cannot come into a column before t either.
// Both are taken until nothing changes.
//
// `a` is face down now and turns before t, at some time t0. Until t0 it
// holds nothing either, and again a card outside the columns whose holders
// all hold nothing until t0 stays out of them until then.

namespace {

using Mask = ShutOut::Mask;

using card_masks::bit;

constexpr Mask kAllCards = (Mask{1} << kCardCount) - 1;
using card_masks::kKings;
using card_masks::withBothHolders;

// Adds the cards of `outside` whose holders outside `noHolder`, `spared`
// left aside, are none, taking those found as no holders too.
Mask close(Mask noHolder, Mask outside, Mask spared) {
  // A card's two holders are the other colour's cards one rank up: all of
  // the cards found in one go.
  for (;;) {
    const Mask more = outside & withBothHolders(noHolder | spared) & ~noHolder;
    if (more == 0) return noHolder;
    noHolder |= more;
  }
}

}  // namespace

Mask ShutOut::outside() const { return (s_.stockMask() | s_.homeMask()) & kAllCards & ~kKings; }

Mask ShutOut::beforeTurn(Card holder, bool& shut) const {
  // First the cards with no holder at all, then those homeless ones whose
  // only holder left is `holder`, and again.
  Mask noHolder = close(noHolder_, outside(), 0);
  shut = false;
  for (;;) {
    const Mask more = close(noHolder, outside() & homeless_, bit(holder));
    if (more == noHolder) return noHolder;
    shut = true;
    noHolder = close(more, outside(), 0);
  }
}

Mask ShutOut::whileDown(Card a, Mask beforeTurn) const { return close(beforeTurn | bit(a), outside(), 0); }

std::uint64_t ShutOut::runsKey(const SearchState& s) {
  std::uint64_t h = 0;
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    const std::uint64_t on = col.down > 0 && col.size > col.down + 1 ? col.cards[col.down + 1] + 1 : 0;
    h = (h ^ (on << 3 | static_cast<std::uint64_t>(j))) * 0xFF51'AFD7'ED55'8CCD;
  }
  return h ^ h >> 29;
}

}  // namespace klondike::solver::detail
