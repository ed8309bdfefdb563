#include "stock_before_turn.h"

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

constexpr Mask bit(Card c) { return Mask{1} << c; }

}  // namespace

StockBeforeTurn::StockBeforeTurn(const SearchState& s) : s_(s) {
  const int n = s.stockSize();
  if (s.draw() != 3 || n == 0) {
    start_ = s.stockMask();
    return;
  }
  const int pos = s.stockPos();
  start_ = bit(s.stockCard(n - 1));
  for (int i = 2; i < n - 1; i += 3) start_ |= bit(s.stockCard(i));
  if (pos % 3 != 0)
    for (int i = pos - 1; i < n - 1; i += 3) start_ |= bit(s.stockCard(i));
}

Mask StockBeforeTurn::unreached(Mask canLeave) const {
  const int n = s_.stockSize();
  Mask reached = start_;
  for (;;) {
    const Mask leaving = reached & canLeave;
    if (leaving == 0) break;
    // Every card after the first to leave comes round, and the one just
    // before it.
    int i = 0;
    while (!(leaving & bit(s_.stockCard(i)))) ++i;
    Mask more = reached;
    for (int k = i > 0 ? i - 1 : 0; k < n; ++k) more |= bit(s_.stockCard(k));
    if (more == reached) break;
    reached = more;
  }
  return s_.stockMask() & ~reached;
}

}  // namespace klondike::solver::detail
