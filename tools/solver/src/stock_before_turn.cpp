#include "stock_before_turn.h"

#include "card_masks.h"
#include "stock_reach.h"

namespace klondike::solver::detail {

// Why the answer is certain. As StockReach explains, until some card of
// the list leaves, the taps bring round only the third card of each group
// of three, the last card, and from a pointer off that cycle the cards it
// reaches in steps of three; any other card comes round only once a card
// before it, or the card just after it, has left. A card leaves only from
// the top of the waste, so only after it came round, and only when it can
// leave at all. Let the first card that comes round outside the set found
// here do so: some card before it, or the one just after it, left first,
// so that card came round inside the set and could leave, and the set
// already holds every card after it and the one just before it. So no
// card outside the set ever comes round in that stretch of play.

namespace {

using Mask = StockBeforeTurn::Mask;

using card_masks::bit;

}  // namespace

StockBeforeTurn::StockBeforeTurn(const SearchState& s) : s_(s) {
  const int n = s.stockSize();
  if (s.draw() != 3 || n == 0) {
    start_ = s.stockMask();
    return;
  }
  for (int i = n - 1; i >= 0; --i) from_[i] = from_[i + 1] | bit(s.stockCard(i));
  start_ = tapTops(s);
}

Mask StockBeforeTurn::unreached(Mask canLeave) const {
  // Only which stock cards may leave counts, and smaller cores mostly ask
  // with the same ones again.
  canLeave &= s_.stockMask();
  if (canLeave == lastCanLeave_ && lastUnreached_ != kNotYet) return lastUnreached_;
  lastCanLeave_ = canLeave;
  lastUnreached_ = unreachedAfresh(canLeave);
  return lastUnreached_;
}

Mask StockBeforeTurn::unreachedAfresh(Mask canLeave) const {
  Mask reached = start_;
  // Each round the first card to leave is at most one place before the
  // last round's, so the look for it starts there.
  int i = 0;
  for (;;) {
    const Mask leaving = reached & canLeave & from_[i];
    if (leaving == 0) break;
    // Every card after the first to leave comes round, and the one just
    // before it.
    while (!(leaving & bit(s_.stockCard(i)))) ++i;
    if (i > 0) --i;
    const Mask more = reached | from_[i];
    if (more == reached) break;
    reached = more;
  }
  return s_.stockMask() & ~reached;
}

}  // namespace klondike::solver::detail
