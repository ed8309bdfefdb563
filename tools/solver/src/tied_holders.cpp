#include "tied_holders.h"

#include "card_holders.h"
#include "lower_of_suit.h"

namespace klondike::solver::detail {

// Why a holder found is certain. Let x be a card of `movers` and h its one
// holder left, with a lower card L of h's suit beneath x in x's column.
// For h to go home before the turn, L must go home first, so x must have
// left L's column before that. x leaves its place alone (it lies at the
// floor, on a face-down card or out of sequence, so no run based beneath
// it carries it), it is no King and it never goes home: its first move is
// onto a holder that is a top then, and h is the only one that ever is.
// Once on h it stays there until the turn: leaving needs another holder or
// the way home, and it has neither. So h is covered from the moment L can
// first go home, and h never goes home before the turn; nor do the cards
// above it in its suit. Each fact this builds on says that something never
// happens before the turn, and this one is found because breaking it needs
// one of those broken first, so it holds with them.
TiedHolders::Mask TiedHolders::find(Mask movers, const std::array<Mask, kCardCount>& below, Mask noHolder) {
  Mask tied = 0;
  for (; movers != 0; movers &= movers - 1) {
    const Card x = static_cast<Card>(__builtin_ctzll(movers));
    const Mask live = kHolders[x] & ~noHolder;
    if (live == 0 || (live & (live - 1)) != 0) continue;
    const Card h = static_cast<Card>(__builtin_ctzll(live));
    if (kLowerOfSuit[h] & below[x]) tied |= live;
  }
  return tied;
}

}  // namespace klondike::solver::detail
