#pragma once

#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// Whether a card that was in the stock or waste (`stockThen`, as card bits)
// now lies in a column that holds face-down cards, on a card it cannot
// leave until some face-down card turns: a lower card of its suit is face
// down, and so is its other holder. The card beneath it then stays covered until that turn, which
// may lock the face-down cards although they are the same as before.
// Drawing three only; false drawing one.
bool pinnedFromStock(const SearchState& s, std::uint64_t stockThen);

}  // namespace klondike::solver::detail
