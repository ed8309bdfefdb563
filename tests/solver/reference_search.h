#pragma once

#include <cstddef>

#include "klondike_solver/position.h"

namespace klondike::solver::testing {

enum class ReferenceVerdict { Winnable, NotWinnable, TooBig };

const char* referenceVerdictName(ReferenceVerdict v);  // "winnable", "not winnable", "too big"

struct ReferenceResult {
  ReferenceVerdict verdict = ReferenceVerdict::TooBig;
  std::size_t positions = 0;  // distinct positions reached
};

// Whether the board can be won, found by trying every player action from
// every reachable position on the replayer's board, with nothing pruned, so
// that a lost verdict of the solver can be checked on boards small enough.
// Gives up with TooBig once more than maxPositions distinct positions were
// reached. The start must be a legal board.
ReferenceResult referenceWinnable(const Position& start, int draw, std::size_t maxPositions);

}  // namespace klondike::solver::testing
