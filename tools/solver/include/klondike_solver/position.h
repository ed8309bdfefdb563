#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "klondike_solver/card.h"

namespace klondike::solver {

inline constexpr int kColumns = 7;
inline constexpr int kFoundations = 4;

// A board as the player sees it, all cards known. Piles list their cards
// bottom to top; the last card of the stock is the one drawn next, the last
// card of the waste is the playable one.
struct Position {
  std::array<std::vector<Card>, kColumns> tableau;
  // How many cards at the bottom of each column are still face down.
  std::array<int, kColumns> faceDown{};
  std::vector<Card> stock;
  std::vector<Card> waste;
  // The foundation piles F0..F3 in the game's order; any suit may sit on any.
  std::array<std::vector<Card>, kFoundations> foundations;

  // Lays out the 52 cards the way the game deals them: column k takes k + 1
  // cards with the last one face up, the other 24 form the stock with the
  // last card of the list on top.
  static std::optional<Position> fromDeal(std::span<const Card> dealOrder);

  // Empty when the position holds every card once and its piles are legal,
  // else a short description of the first problem found.
  std::string validate() const;
};

}  // namespace klondike::solver
