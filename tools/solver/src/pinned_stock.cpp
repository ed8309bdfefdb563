#include "pinned_stock.h"

#include "card_holders.h"
#include "lower_of_suit.h"

namespace klondike::solver::detail {

// Drawing three the stock cards come out in few places, and a card pinned
// so often ends a line the buried-card test would cut (the last card of
// the stock put on a holder it can never leave); drawing one, asking the
// test again then costs a fifth more tests for no fewer positions. Only
// columns with face-down cards are looked at: a pin elsewhere seldom
// locks anything, and asking then costs as much again.
bool pinnedFromStock(const SearchState& s, std::uint64_t stockThen) {
  if (s.draw() != 3) return false;
  const std::uint64_t down = s.faceDownMask();
  for (std::uint64_t m = stockThen & ~s.stockMask() & ~s.homeMask(); m != 0; m &= m - 1) {
    const Card x = static_cast<Card>(__builtin_ctzll(m));
    const int depth = s.depthOf(x);
    const Column& col = s.column(s.columnOf(x));
    if (depth == 0 || col.down == 0 || col.cards[depth] != x || !(kLowerOfSuit[x] & down)) continue;
    if (kHolders[x] & ~(std::uint64_t{1} << col.cards[depth - 1]) & down) return true;
  }
  return false;
}

}  // namespace klondike::solver::detail
