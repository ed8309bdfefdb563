#pragma once

#include <cstdint>

#include "klondike_solver/position.h"
#include "klondike_solver/solver.h"

namespace klondike::solver::testing {

// The buried-card test's answer on a board, held against the solver's: a
// board it calls lost must be lost with no position searched, and one it
// lets through must be won, by a line the replayer accepts, within
// `maxStates` positions.
void expectBuriedVerdict(const Position& p, int draw, Verdict expected, std::uint64_t maxStates);

}  // namespace klondike::solver::testing
