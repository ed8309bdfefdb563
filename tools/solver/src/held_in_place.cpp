#include "held_in_place.h"

#include "card_holders.h"
#include "card_masks.h"

namespace klondike::solver::detail {

// Why a true answer is certain. Let x lie on h, and look at the time from
// now until x leaves h or the first turn t, whichever comes first. Take a
// set M of cards, none a top in a column now, such that each can only
// become one once some card of M, or a card never a top before t, is one
// first:
//  - h, while x lies on it;
//  - a card m beneath x that has the card y on it: m is a top only once y
//    leaves it, heading a run (nothing is put on m meanwhile, and m moves
//    only with y on it). When y is no King, both its holders are such
//    cards, and y is either never home before t or in M itself (so not a
//    top, and unable to go home), y cannot leave;
//  - a card out of the columns, no King, both of whose holders are such
//    cards: it can only come into a column onto a holder that is a top.
// Then no card of M is a top in that time: at the first moment one was,
// another would have been one just before. x, never home before t and no
// King, leaves h only onto a holder that is a top then: with all of its
// other holders in M or never a top, it never leaves h before t. M is
// looked for among the cards x's other holders hang on (their holders when
// out of the columns, the card on them and its holders when beneath x),
// none of them in another column nor a King out of the columns: starting
// from all of them, those that fail are dropped until none does.

namespace {

using Mask = HeldInPlace::Mask;

using card_masks::bit;

using card_masks::kKings;
using card_masks::withBothHolders;

static_assert(HeldInPlace::holdersOf(Mask{1} << 4) == (Mask{1} << 18 | Mask{1} << 31));  // 5C: 6D and 6H
static_assert(HeldInPlace::holdersOf(Mask{1} << 12 | Mask{1} << 25) == 0);  // Kings lie on nothing

}  // namespace

HeldInPlace::HeldInPlace(const SearchState& s) : s_(s), columnCards_(s.columnsMask()) {}

bool HeldInPlace::staysOn(Card x, Mask beneath, Mask others, Mask noHolder, Mask neverHome) const {
  const Column& col = s_.column(s_.columnOf(x));
  const Mask h = bit(col.cards[s_.depthOf(x) - 1]);
  // Only the cards the answer hangs on are looked at: the holders of those
  // out of the columns, and for those beneath x the card on each and its
  // holders. One in another column, or a King out of the columns, may be a
  // top at any time.
  Mask needed = others & ~noHolder;
  const Mask anyTime = (columnCards_ & ~beneath) | (kKings & ~columnCards_);
  if (needed & anyTime) return false;
  for (Mask fresh = needed; fresh != 0;) {
    Mask more = holdersOf(fresh & ~columnCards_);
    for (Mask m = fresh & beneath & ~h; m != 0; m &= m - 1) {
      const Card y = col.cards[s_.depthOf(static_cast<Card>(__builtin_ctzll(m))) + 1];
      more |= bit(y) | kHolders[y];
    }
    more &= ~needed & ~noHolder & ~h;
    if (more & anyTime) return false;
    needed |= more;
    fresh = more;
  }
  // The largest M among them, h always in it.
  Mask m = needed | h;
  for (;;) {
    const Mask bothBlocked = withBothHolders(m | noHolder);
    Mask next = (m & ~columnCards_ & bothBlocked) | h;
    for (Mask b = m & beneath & ~h; b != 0; b &= b - 1) {
      const Card c = static_cast<Card>(__builtin_ctzll(b));
      const Card y = col.cards[s_.depthOf(c) + 1];
      if (rankOf(y) != 13 && (bothBlocked & bit(y)) && ((m | neverHome) & bit(y))) next |= bit(c);
    }
    if ((others & ~(next | noHolder)) != 0) return false;
    if (next == m) return true;
    m = next;
  }
}

}  // namespace klondike::solver::detail
