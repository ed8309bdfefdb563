#include "buried_core.h"
#include "card_holders.h"
#include "card_masks.h"
#include "home_at_turn.h"
#include "kept_in_stock.h"

namespace klondike::solver::detail {

// Why a true answer is certain. Let a be the card that moves at t, lying on
// the top core card of its column, and take the cards y, in the columns
// but not in the core and not lying on a, that never go home before t, are
// no Kings, and have a as their only holder left. Such a y leaves the card
// it lies on only by a move of its own (where that card goes it goes too):
// not home, not into an empty column, so onto a. Once there it can only
// leave a the same ways, none of which is open, and a makes its first move
// at t, so y still lies on a at t: a moves at t as the head of a run, and
// not home. Otherwise no such y ever leaves the card it lies on before t,
// and all those cards are never a top before t (a face-down one keeps the
// cards beneath it face down too). Taken with the core as never a top, the
// rest of what settle() finds holds again; when that keeps a from home at
// t, a cannot go home at t either way. A Seven of spades that can leave the
// face-down Five of clubs only for the Eight of hearts, its way home
// through a Four of spades buried under that Eight: either the Seven lies
// on the Eight when it moves, or the Five of clubs never turns before then,
// and with it the Six of clubs never goes home.
bool BuriedCore::homeTakenBySoleHolder(Card a) const {
  using card_masks::withHolder;
  Mask stay = 0;
  for (Mask m = homeless_ & onCard_ & ~core_ & withHolder(Mask{1} << a); m != 0; m &= m - 1) {
    const Card y = static_cast<Card>(__builtin_ctzll(m));
    const Card under = beneath_[y];
    if (under == a || liveHolders(y) != (Mask{1} << a)) continue;
    stay |= (s_.faceDownMask() >> under & 1) != 0 ? below_[y] : Mask{1} << under;
  }
  if ((stay & ~covered_) == 0) return false;
  BuriedCore staying(*this);
  staying.stays_ |= stay;
  staying.settle();
  const Mask kept = staying.homeless_ | staying.covered_;
  return (kept >> a & 1) != 0 || HomeAtTurn(s_).ruledOut(a, kept, staying.noHolder_) ||
         keptFromHomeByStock(s_, staying.stock_, a, ~staying.noHolder_, staying.homeless_);
}

}  // namespace klondike::solver::detail
