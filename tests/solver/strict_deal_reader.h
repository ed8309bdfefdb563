#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "klondike_solver/card.h"

namespace klondike::solver::testing {

// A reader of deal files written apart from the solver's codec, and stricter
// than it: only the exact text the game expects passes. On failure each
// returns nothing and, when why is given, says what was wrong.

// Base64 with the standard alphabet and exact "=" fill: no white space, no
// line break, and fill bits that are zero.
std::optional<std::string> decodeBase64Strictly(std::string_view text, std::string* why = nullptr);

// Exactly ["c","c",...]: 52 distinct codes, suit digit 0-3 then 0-9, J, Q
// or K, with single commas and nothing else. Gives the cardIDs in order.
std::optional<std::vector<Card>> readCodeListStrictly(std::string_view text, std::string* why = nullptr);

// Both of the above: a deal file's whole text to its dealing order.
std::optional<std::vector<Card>> readDealFileStrictly(std::string_view text, std::string* why = nullptr);

}  // namespace klondike::solver::testing
