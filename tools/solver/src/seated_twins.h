#pragma once

#include <cstdint>

namespace klondike::solver::detail {

// Two cards of one colour and rank that never go home before the first
// turn of a buried set (see BuriedCore), each known to lie on a card that
// holds it from some moment on, take both their holders from the later of
// those moments until that turn: a card that never goes home moves only
// onto a holder, carried along or heading a run, so it always lies on one
// of its two, and the twins share them, one card on each. A black Five of
// clubs lying on the Six of diamonds and a Five of spades sent onto a red
// Six at an earlier turn keep both red Sixes covered, and neither home.
//
// `seated`: cards, no Kings, that lie on a holder from such a moment until
// the turn and never go home before it. Returns the holders both twins of
// a pair among them keep covered then.
std::uint64_t holdersTakenByTwins(std::uint64_t seated);

}  // namespace klondike::solver::detail
