#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "klondike_solver/position.h"

namespace klondike::solver::testing {

// Card names as the solver prints them: "AC", "10D", "QH", "KS".
Card card(const std::string& name);
// The cards named, as a card set (one bit per card).
std::uint64_t cardBits(const std::vector<std::string>& names);

// A board written out by hand. Columns list their cards bottom to top with
// face-down cards in brackets, e.g. "[AC] [7S] 9H 8C"; stock and waste list
// theirs bottom to top too; foundations give how many cards of each suit
// (clubs, diamonds, hearts, spades) are home, each suit on its own pile.
struct BoardText {
  std::array<std::string, kColumns> columns;
  std::string stock;
  std::string waste;
  std::array<int, 4> home{};
};
Position board(const BoardText& text);

}  // namespace klondike::solver::testing
