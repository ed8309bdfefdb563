#include "lodged_cards.h"

#include "card_holders.h"
#include "card_masks.h"

namespace klondike::solver::detail {

// Why a false answer and the holders taken are certain. Let c be the top
// core card of column j and suppose it is the first core card to turn, at
// t. Every card above c in that column that is face down now turns before
// t, since c is uncovered only once they have all left it. Take such a
// card d and the card f lying on it now: at d's turn f makes its first
// move off d. When f never goes home before t and is no King, it goes onto
// a holder that is a top in a column then, which is neither d nor a card
// beneath d (they are all face down then): with none left, d never turns
// and neither does c. When f had only one holder h to go to, h was in a
// column at d's turn; h that is no King and never goes home before t stays
// in the columns until t (nothing goes back to the stock), and lies on a
// holder then, unless it may still lie where it lies now (at the floor, on
// a face-down card, or out of sequence): the place it came to from the
// stock or a foundation, or left, was on a holder, and a card leaving a
// holder goes home or onto another. Call such an h lodged. At t a lodged
// card lies on one of its holders that can be a top before t, or on the
// holder it lies on now. With only one of those, that holder has it on it
// at t: no top for the card moving at t, not home, and holding the lodged
// card. With two, both are twins (one rank
// higher, the other colour); when neither goes home before t, neither is
// a King, and both can only ever lie on one card g (each lies on g now or
// is out of the columns, and has no holder but g that can be a top before
// t), a twin that enters a column goes onto g and never leaves it (it is
// never home, and it could only move onto g), so the other never enters a
// column while it is there: at any moment at most one of them is in the
// columns. At t the lodged card lies on that one, and the other is out of
// the columns: neither is a top in a column nor home then, and whichever
// is in a column holds the lodged card. Two lodged cards keeping one
// holder taken would have to lie on the same card at t, which cannot be.

namespace {

using Mask = LodgedCards::Mask;

using card_masks::bit;
using card_masks::single;
using card_masks::first;

}  // namespace

bool LodgedCards::onHolderNow(Card c) const {
  const int k = s_.depthOf(c);
  return k > 0 && (kHolders[c] & bit(s_.column(s_.columnOf(c)).cards[k - 1])) != 0;
}

// The cards c can lie on at t: the holders left, and the one it lies on
// now when that is a holder. 0 when c may still lie where it is now.
Mask LodgedCards::restsOn(Card c, Mask live) const {
  if (!(s_.columnsMask() & bit(c))) return live;
  if (!onHolderNow(c)) return 0;
  const Column& col = s_.column(s_.columnOf(c));
  return live | bit(col.cards[s_.depthOf(c) - 1]);
}

// The holders the lodged card y keeps taken at t, given `on`, the cards it
// can lie on then.
Mask LodgedCards::holdersTaken(Mask on, Mask homeless, Mask noHolder) const {
  if (on == 0 || single(on)) return on;
  // Two twins: both must be homeless and no King, and able to lie on one
  // card only, the same for both.
  if ((on & homeless) != on || rankOf(first(on)) == 13) return 0;
  Mask g = 0;
  for (Mask m = on; m != 0; m &= m - 1) {
    const Card h = first(m);
    const Mask under = restsOn(h, kHolders[h] & ~noHolder);
    if (!single(under) || (g != 0 && under != g)) return 0;
    g = under;
  }
  return on;
}

bool LodgedCards::lodge(Card y, Mask holders) {
  if (holders == 0) return true;
  for (int i = 0; i < count_; ++i)
    if (cards_[i] == y) return true;
  if (taken_ & holders) return false;
  taken_ |= holders;
  cards_[count_] = y;
  holders_[count_] = holders;
  ++count_;
  return true;
}

bool LodgedCards::find(Mask leaving, Mask homeless, Mask noHolder, const std::array<Mask, kCardCount>& below) {
  clear();
  for (Mask m = leaving; m != 0; m &= m - 1) {
    const Card f = first(m);
    const Mask options = kHolders[f] & ~noHolder & ~below[f];
    if (options == 0) return false;
    if (!single(options)) continue;
    const Card h = first(options);
    if (rankOf(h) == 13 || !(homeless & bit(h))) continue;
    const Mask on = restsOn(h, kHolders[h] & ~noHolder);
    if (on != 0 && !lodge(h, holdersTaken(on, homeless, noHolder))) return false;
  }
  return true;
}

}  // namespace klondike::solver::detail
