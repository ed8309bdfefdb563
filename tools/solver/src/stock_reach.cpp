#include "stock_reach.h"

#include <algorithm>

#include "lane_rules.h"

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
std::uint64_t tapTops(const SearchState& s) {
  const int n = s.stockSize();
  if (n == 0) return 0;
  const int pos = s.stockPos();
  std::uint64_t tops = std::uint64_t{1} << s.stockCard(n - 1);
  for (int i = 2; i < n - 1; i += 3) tops |= std::uint64_t{1} << s.stockCard(i);
  if (pos % 3 != 0)
    for (int i = pos - 1; i < n - 1; i += 3) tops |= std::uint64_t{1} << s.stockCard(i);
  return tops;
}

void StockReach::findStart() {
  const SearchState& s = s_;
  const std::uint64_t start = tapTops(s);
  if (start == s.stockMask()) return;
  all_ = lanes::fromCards(s.stockMask());
  // Mostly a card near the start of the list can leave at once, onto a
  // top of the board or home, and then every card comes round.
  const Mask playable = lanes::holderInReach(lanes::fromCards(s.topsMask()), s.emptyColumns() != 0) |
                        lanes::homeBelow(lanes::fromCards(s.homeMask()));
  atStart_ = growSome(lanes::fromCards(start), playable);
  limited_ = atStart_ != all_;
}

StockReach::Mask StockReach::growSome(Mask reached, Mask playable) const {
  for (;;) {
    const Mask leaving = reached & playable;
    if (leaving == 0) return reached;
    // Every card after the first to leave comes round, and the card just
    // before it: all but those before that one.
    Mask before = 0;
    Mask previous = 0;
    for (int i = 0;; ++i) {
      const Mask card = lanes::laneBit(s_.stockCard(i));
      if (card & leaving) break;
      before |= previous;
      previous = card;
    }
    const Mask more = reached | (all_ & ~before);
    if (more == reached) return reached;
    reached = more;
  }
}

}  // namespace klondike::solver::detail
