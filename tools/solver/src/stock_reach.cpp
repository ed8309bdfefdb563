#include "stock_reach.h"

#include <algorithm>

namespace klondike::solver::detail {

// Stock and waste are one list in drawing order, L[0..n): the waste is
// L[0..p), its top L[p-1]. A tap moves the pointer p to min(p + 3, n), a
// tap on the empty stock turns the waste back (p = 0), and playing the top
// takes L[p-1] out of the list, the pointer dropping to p - 1. So a card
// is the top only when the pointer stands just past it.
//
// Say no card before c (at i) ever leaves, nor the card just after it.
// Then c stays at i, and the pointer reaches i + 1 only by taps: playing a
// card after c leaves the pointer past i + 1, the one just after it is
// ruled out, and c is not last of a short group, since that needs every
// card after it gone. Taps from i + 1 back down must be exact steps of
// three, to 0 after a turn-back (so i + 1 is a multiple of three: the
// usual cycle), or to where the pointer stands now (off the usual cycle
// after a card was played from the middle of a group). Those are the cards
// taps reach with no card taken out. So any other card comes round only
// once a card before it leaves (after that the groups shift), or the card
// just after it leaves (which uncovers it in the waste, or makes it the
// last of the list).
//
// A card leaves only from the top, and only onto a holder or home. Taking
// the fixed point over all of this with the relaxation covers every play:
// the first card to come round outside it would need a card to leave that
// the fixed point already lets leave.
StockReach::StockReach(const SearchState& s) {
  const int n = s.stockSize();
  if (s.draw() != 3 || n == 0) return;
  Mask all = 0;
  for (int i = n - 1; i >= 0; --i) {
    order_[i] = lanes::laneBit(s.stockCard(i));
    all |= order_[i];
    fromHere_[i] = all;
  }
  // The tops taps bring: from the pointer on in steps of three, the last
  // card (the short group), then round again from the turned-back waste.
  std::uint64_t seen = 0;
  for (int pos = s.stockPos(); !(seen >> pos & 1); pos = pos == n ? 0 : std::min(pos + 3, n)) {
    seen |= std::uint64_t{1} << pos;
    if (pos > 0) atStart_ |= order_[pos - 1];
  }
  limited_ = atStart_ != all;
}

StockReach::Mask StockReach::grow(Mask reached, Mask playable) const {
  for (;;) {
    const Mask leaving = reached & playable;
    if (leaving == 0) return reached;
    // Every card after the first to leave comes round, and the card just
    // before it.
    int first = 0;
    while ((order_[first] & leaving) == 0) ++first;
    const Mask more = reached | fromHere_[std::max(first - 1, 0)];
    if (more == reached) return reached;
    reached = more;
  }
}

}  // namespace klondike::solver::detail
