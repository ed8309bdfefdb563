#pragma once

#include <atomic>

#include "search_state.h"

namespace klondike::solver::detail {

// A quick proof that the board can never be won, found without searching:
// some card can never get home even when every move works out (circles of
// needs such as a King buried above its own lower cards, or a Nine whose
// two Tens are both stuck under it), or two cards of one colour and rank
// both need a holder at once while their holders cannot both be there in
// time (see HolderPairs), or some face-down cards can never be turned (see
// BuriedCore). A true answer is certain.
bool provablyStuck(const SearchState& s);

// The same rules, every one asked on this very board: no answers kept from
// earlier boards and none skipped. The searches use provablyStuck; checks
// of the rules use this, so that a rule wrongly firing cannot hide behind
// an answer kept for another board.
bool stuckByEveryRule(const SearchState& s);

// Starts this thread's recent answers afresh: nothing kept from before
// serves a board after this, and no board counts as the last to pass the
// buried-card test. Called as each deal starts, so that what a search
// finds does not hang on what the thread searched before.
void forgetStuckAnswers();

// Off only while the stuck-rule audit looks for winning lines the test never pruned.
inline std::atomic<bool> stuckTestOn{true};

}  // namespace klondike::solver::detail
