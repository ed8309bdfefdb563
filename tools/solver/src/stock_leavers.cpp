#include "stock_leavers.h"

#include "card_masks.h"

namespace klondike::solver::detail {

// Why the answer is certain. Take the stretch of play before the turn and
// look at the first event in it that the sets found here leave out: a card
// in `unreached` coming round, or a stock card x leaving outside
// `leaving`. While only cards of `leaving` leave, the cards in `unreached`
// never come round (see StockBeforeTurn), so one comes round only after a
// card outside `leaving` has left, which would come first. So the event is
// x leaving, and x came round, outside `unreached`, since it can leave
// only from the top of the waste. x leaves:
//  - home, when it is not homeless;
//  - into an empty column, when it is a King;
//  - onto a holder h that is a top in a column then. h is a card outside
//    the stock that may hold a card before the turn, or a stock card that
//    has already left (to a column, or home and down again), so one of
//    `leaving`.
// In each case the rules below put x in `leaving`. They only add cards as
// the sets grow, so the sets are taken from nothing upwards until they stop
// growing.

namespace {

using Mask = StockLeavers::Mask;

using card_masks::kKings;
using card_masks::withHolder;

}  // namespace

StockLeavers::StockLeavers(const SearchState& s, const StockBeforeTurn& stock, Mask holders, Mask homeless) {
  const Mask inStock = s.stockMask();
  // The cards that may leave once they come round, whatever else has left,
  // and those that need a stock card to have left first.
  const Mask free = inStock & (kKings | ~homeless | withHolder(holders & ~inStock));
  const Mask waiting = inStock & withHolder(holders & inStock) & ~free;
  // The cards that come round while only those that are free leave are a
  // start; mostly no card waiting among them finds a holder that left.
  unreached_ = stock.unreached(free);
  leaving_ = free & ~unreached_;
  if (waiting == 0) return;
  for (;;) {
    const Mask more = inStock & ~unreached_ & (free | (waiting & withHolder(leaving_)));
    const Mask fresh = more & ~leaving_;
    if (fresh == 0) return;
    // Which cards come round hangs only on the first card of the list to
    // leave: more of them come round only when a card now found to leave
    // lies before every card found before.
    const Mask before = leaving_;
    leaving_ = more;
    for (int i = 0;; ++i) {
      const Mask c = Mask{1} << s.stockCard(i);
      if (c & fresh) {
        unreached_ = stock.unreached(leaving_);
        break;
      }
      if (c & before) break;
    }
  }
}

}  // namespace klondike::solver::detail
