#include "kept_in_stock.h"

#include "card_holders.h"
#include "card_masks.h"
#include "lower_of_suit.h"
#include "stock_leavers.h"

namespace klondike::solver::detail {

// Why a true answer is certain. Suppose `a` goes home at a time T, no later
// than the turn t. Just before T it is a top, and every lower card of its
// suit has left the stock. Take a stock card x that `a` can hold, that
// never goes home before t and has no holder before t but `a`. Were x ever
// put on `a` before T, it could never leave it: not home, not onto another
// card, and not into an empty column, since it is no King. `a` would not be
// a top at T. So until T no stock card uses `a` as a holder, and the stock
// cards that leave before T are found with `a` taken out of the holders
// (see StockLeavers); a lower card of its suit that never comes round then
// is still in the stock at T, and `a` does not go home.
// Only the stock cards `a` can hold see `a` among their holders, so when
// one of them may leave `a` again, nothing is learnt.

namespace {

using Mask = std::uint64_t;

using card_masks::bit;

}  // namespace

bool keptFromHomeByStock(const SearchState& s, const StockBeforeTurn& stock, Card a, Mask holders, Mask homeless) {
  if (!stock.limited() || !(kLowerOfSuit[a] & s.stockMask()) || !(holders & bit(a))) return false;
  const Mask onA = card_masks::withHolder(bit(a)) & s.stockMask();
  if (onA == 0) return false;
  for (Mask m = onA; m != 0; m &= m - 1) {
    const Card x = static_cast<Card>(__builtin_ctzll(m));
    if (!(homeless & bit(x)) || (kHolders[x] & holders & ~bit(a))) return false;
  }
  const Mask unreached = StockLeavers(s, stock, holders & ~bit(a), homeless).unreached();
  return (unreached & kLowerOfSuit[a]) != 0;
}

}  // namespace klondike::solver::detail
