#include "places_before_turn.h"

#include "card_holders.h"
#include "card_masks.h"
#include "lower_of_suit.h"

namespace klondike::solver::detail {

// Why a true answer is certain. Let t be the first time a core card turns,
// and suppose it is the core card c that `a` lies on: at t, a makes its
// first move off c (see BuriedCore). Look at the board just before t. Every
// card is somewhere then, and these are all the places it can be:
//  - where it is now, when that is not on a holder: at the floor, on a
//    face-down card, out of sequence, or in the stock or waste. Such a place
//    is never taken again once left (nothing is put on a face-down card, on
//    a card out of sequence, or on the floor but a King, and nothing goes
//    back to the stock), so the card is still there only while what it lies
//    on is, still face down if it is face down now;
//  - home, unless it or a lower card of its suit cannot be home then;
//  - on one of its holders that lies face up in a column then and is not a
//    top that t needs. Nothing is put on a covered card before t, so only a
//    card on it in sequence now can be there;
//  - for a King, anywhere in the columns (never ruled out here).
// Known just before t: the covered cards, a among them, are in their
// columns and not home, nor are the homeless cards, nor the cards above
// any of these in their suits. a lies on c, face up, heading the run it
// moves at t, so a card on a out of sequence, or on a face-down a, has
// left. At t, a goes home (when no lower card of its suit is kept from
// home) or onto a holder that is a top just before t: when a cannot go
// home and only one holder can be in a column then, nothing lies on that
// holder just before t, and it is not home; when a has no holder left, it
// goes home, so it is a top and the lower cards of its suit are home (a
// covered a still has a card on it, so it never goes home at t). From
// there: a card whose only place left is home is home, and so are the
// lower cards of its suit; a card with no place in the columns holds
// nothing, and what lay on it out of sequence has left; a column card that
// is not home and has left its place lies on one of its holders, and with
// one left that holder is face up in a column (it was a top when the card
// came), so it is not home, nor are the cards above it in its suit, and
// what lay on it alone, or on it while it was face down, has left. Each of
// these only shrinks the places of other cards, so they are taken until
// nothing changes. A card with no place at all, a card home that cannot
// be, a top t needs that cannot be in a column, or a holder needed face
// up that cannot be in a column or must be a top, shows that no such t
// exists.

namespace {

using Mask = PlacesBeforeTurn::Mask;

using card_masks::bit;

using card_masks::fromLowestUp;
using card_masks::kAllCards;
using card_masks::kKings;
using card_masks::toHighestDown;
using card_masks::withHolder;

using card_masks::single;

}  // namespace

PlacesBeforeTurn::PlacesBeforeTurn(const SearchState& s) : s_(s), columnCards_(s.columnsMask()) {
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    if (col.size == 0) continue;
    Card under = col.cards[0];
    for (int k = 1; k < col.size; ++k) {
      const Card c = col.cards[k];
      onTop_[under] = bit(c);
      if (k > col.down) inSequence_ |= (kHolders[c] >> under & 1) << c;
      under = c;
    }
  }
}

// The cards lying on those in m.
Mask PlacesBeforeTurn::lyingOn(Mask m) const {
  Mask on = 0;
  for (; m != 0; m &= m - 1) on |= onTop_[__builtin_ctzll(m)];
  return on;
}

bool PlacesBeforeTurn::followed(Card a, Mask covered, Mask homeless, Mask noHolder, bool aHomeless,
                                Mask options) const {
  const Mask stock = s_.stockMask();
  // Kings are never short of a place in the columns.
  const Mask open = kAllCards & ~covered & ~kKings & ~bit(a);
  Mask notHome = fromLowestUp(covered | homeless | bit(a));
  Mask home = 0;   // home just before t
  Mask out = 0;    // not in a column then
  Mask moved = 0;  // left where it lies now
  Mask bare = 0;   // a top then, in a column
  Mask held = 0;   // face up in a column then, holding a card
  // Every mask above only grows, so the cards lying on them are gathered
  // once for each card.
  Mask spread = 0;    // gone cards whose alone cards are already moved
  Mask outOrBare = 0;  // out or bare cards whose cards on them are in onOutOrBare
  Mask onOutOrBare = 0;
  for (;;) {
    const Mask was[6] = {notHome, home, out, moved, bare, held};
    const Mask left = options & ~out;
    if (aHomeless || (kLowerOfSuit[a] & notHome)) {
      if (left == 0) return true;
      if (single(left)) bare |= left;
    } else if (left == 0) {
      // Home at t: a is a top then, the lower cards of its suit home.
      bare |= bit(a);
      home |= kLowerOfSuit[a];
    }
    notHome |= fromLowestUp(bare);
    // A card lying alone stays only while what it lies on stays, face down
    // if it is face down now; a heads its run.
    for (Mask gone = (moved | bare | held | bit(a)) & ~spread;;) {
      spread |= gone;
      const Mask more = lyingOn(gone) & columnCards_ & ~inSequence_ & ~moved;
      if (more == 0) break;
      moved |= more;
      gone = more;
    }
    onOutOrBare |= lyingOn((out | bare) & ~outOrBare);
    outOrBare |= out | bare;
    const Mask stays = columnCards_ & ~moved & ~(inSequence_ & onOutOrBare);
    const Mask noColumn = open & ~home & ~stays & ~withHolder(~noHolder & ~out & ~bare);
    if (noColumn & notHome & ~stock) return true;
    out |= noColumn;
    home |= toHighestDown(noColumn & ~stock);
    out |= home;
    moved |= out & columnCards_;
    // A column card that is not home then and has left its place lies on
    // a holder: with one left, that holder is face up in a column then,
    // so not home, and what lay on it alone has left.
    const Mask holders = ~noHolder & ~out & ~bare;
    for (Mask m = open & notHome & columnCards_ & ~stays & ~stock & ~home; m != 0; m &= m - 1) {
      const Mask left = kHolders[__builtin_ctzll(m)] & holders;
      if (single(left)) held |= left;
    }
    notHome |= fromLowestUp(held);
    if ((home & notHome) || (bare & out) || (held & (out | bare))) return true;
    if (was[0] == notHome && was[1] == home && was[2] == out && was[3] == moved && was[4] == bare &&
        was[5] == held)
      return false;
  }
}

}  // namespace klondike::solver::detail
