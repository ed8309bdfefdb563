#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "klondike_solver/card.h"

namespace klondike::solver {

// Deal files hold Base64 of a JSON list of card codes in dealing order,
// e.g. ["0J","20",...] with no spaces.
std::string encodeDealFile(std::span<const Card> dealOrder);

// Decodes a deal file's text. On failure returns nothing and, when error is
// given, says why. Does not check that the 52 cards are distinct.
std::optional<std::vector<Card>> decodeDealFile(std::string_view text, std::string* error = nullptr);

// Reads a list of codes separated by commas or white space, with or without
// the JSON brackets and quotes: "0J,20,..." or ["0J","20",...].
std::optional<std::vector<Card>> parseCodeList(std::string_view text, std::string* error = nullptr);

std::string base64Encode(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);

// True when the list is the 52 cards, each exactly once.
bool isFullDeck(std::span<const Card> cards);

}  // namespace klondike::solver
