#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "klondike_solver/card.h"

namespace klondike::solver {

// The thirteen places of the board, named as the game names its piles.
enum class Pile : std::uint8_t {
  Stock,
  Waste,
  F0, F1, F2, F3,
  T0, T1, T2, T3, T4, T5, T6,
};

constexpr Pile foundationPile(int i) { return static_cast<Pile>(static_cast<int>(Pile::F0) + i); }
constexpr Pile tableauPile(int i) { return static_cast<Pile>(static_cast<int>(Pile::T0) + i); }
constexpr bool isFoundation(Pile p) { return p >= Pile::F0 && p <= Pile::F3; }
constexpr bool isTableau(Pile p) { return p >= Pile::T0; }
constexpr int pileIndex(Pile p) {
  return isTableau(p) ? static_cast<int>(p) - static_cast<int>(Pile::T0)
                      : isFoundation(p) ? static_cast<int>(p) - static_cast<int>(Pile::F0) : 0;
}
// "Stock", "Waste", "F0".."F3", "T0".."T6".
std::string pileName(Pile p);

enum class MoveKind : std::uint8_t {
  Draw,     // one tap on a stock that holds cards
  Recycle,  // one tap on the empty stock: the waste turns back
  Cards,    // a card or a run dragged from one pile to another
};

// One player action. A winning line is a list of these and can be replayed
// tap by tap and drag by drag on the real board.
struct Move {
  MoveKind kind = MoveKind::Cards;
  Pile from = Pile::Stock;
  Pile to = Pile::Waste;
  // Cards: the length of the dragged run (1 for waste and foundation cards).
  // Draw: cards drawn (1 to 3). Recycle: cards turned back.
  std::uint8_t count = 0;
  // Cards: the card the player grabs (the lowest card of the run). Draw: the
  // card that ends on top of the waste. Recycle: kNoCard.
  Card card = kNoCard;

  bool operator==(const Move&) const = default;
};

// "draw 3 (top QH)", "recycle 17", "T3 -> F1 AS", "Waste -> T2 9C", "T0 -> T4 3 from 8D".
std::string describe(const Move& m);

}  // namespace klondike::solver
