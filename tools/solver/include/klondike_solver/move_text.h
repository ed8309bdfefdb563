#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "klondike_solver/move.h"

namespace klondike::solver {

// A compact text form of a line of moves, one word per move separated by
// spaces: "d3" draws three, "r" turns the waste back, "T2-F0" moves one
// card, "T0-T4x3" moves a run of three. Pile names as in pileName();
// "W" stands for the waste.
std::string formatMoves(std::span<const Move> moves);

// Reads that form back. Cards are left as kNoCard: the board decides them.
std::optional<std::vector<Move>> parseMoves(std::string_view text);

}  // namespace klondike::solver
