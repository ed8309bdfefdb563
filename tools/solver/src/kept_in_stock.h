#pragma once

#include <cstdint>

#include "search_state.h"
#include "stock_before_turn.h"

namespace klondike::solver::detail {

// Drawing three, whether a card can go home by the first turn of a set of
// face-down cards (see BuriedCore) only if a stock card comes onto it for
// good: a lower card of its suit waits in the stock behind a card whose
// only way out is onto it. A Four of hearts that can only leave the stock
// onto the Five of spades, in front of the Ace of spades, keeps that Five
// from ever going home before then.
//
// `holders`: the cards that may hold a card in a column before the turn;
// `homeless`: those that never go home before it. True is certain.
bool keptFromHomeByStock(const SearchState& s, const StockBeforeTurn& stock, Card a, std::uint64_t holders,
                         std::uint64_t homeless);

}  // namespace klondike::solver::detail
