#pragma once

#include <vector>

#include "klondike_solver/position.h"
#include "search_move.h"
#include "search_state.h"

namespace klondike::solver::detail {

// Loads the starting board and plays its safe moves, which every search of
// a deal shares; `opening` receives those moves. False if the board is not
// legal.
bool loadStart(SearchState& s, const Position& start, int draw, std::vector<Step>& opening);

}  // namespace klondike::solver::detail
