#pragma once

#include "search_state.h"

namespace klondike::solver::detail {

// A quick proof that some card can never get home, found without searching.
// It assumes every move works out unless the cards themselves forbid it: a
// card becomes the top of its column only once the card lying on it gets
// off, which needs a holder that can itself become a top, or the way home.
// Circles of such needs (a King buried above its own lower cards, a Nine
// whose two Tens are both stuck under it) can never be broken, so a true
// answer is certain.
bool provablyStuck(const SearchState& s);

}  // namespace klondike::solver::detail
