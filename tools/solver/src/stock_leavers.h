#pragma once

#include <cstdint>

#include "search_state.h"
#include "stock_before_turn.h"

namespace klondike::solver::detail {

// Drawing three, before the first card of a set of face-down cards turns:
// the stock cards that can leave the stock then and those that never come
// round then, found together from nothing upwards. StockBeforeTurn is told
// which cards may leave; here a stock card whose only holders left are in
// the stock may leave only once one of them has come round and left
// itself. So two stock cards that each wait for the other (a Five that
// never goes home, whose only holder left is a Six that comes round only
// once the Five has left) both stay.
class StockLeavers {
 public:
  using Mask = std::uint64_t;

  // `holders`: the cards that may hold a card in a column before the turn
  // (those in the stock only once they have left it); `homeless`: the
  // cards that never go home before it. Only when `stock.limited()`.
  StockLeavers(const SearchState& s, const StockBeforeTurn& stock, Mask holders, Mask homeless);

  // The stock cards that never come round before the turn.
  Mask unreached() const { return unreached_; }
  // The stock cards that may leave the stock before the turn.
  Mask leaving() const { return leaving_; }

 private:
  Mask unreached_ = 0;
  Mask leaving_ = 0;
};

}  // namespace klondike::solver::detail
