/*
 * Lays out a starting board from a card order and checks that a board is one the rules allow. A
 * dealt board goes through the same check as any other, so a bad card order yields no position.
 * The check reports the first problem it meets, and an empty string means it found none.
 */
#include "klondike_solver/position.h"

#include <bitset>

namespace klondike::solver {

std::optional<Position> Position::fromDeal(std::span<const Card> dealOrder) {
  if (dealOrder.size() != kCardCount) return std::nullopt;
  Position p;
  std::size_t next = 0;
  for (int col = 0; col < kColumns; ++col) {
    for (int j = 0; j <= col; ++j) p.tableau[col].push_back(dealOrder[next++]);
    // Column 3 gets the cards for j = 0 to 3, so a count of 3 leaves just its last card face up.
    p.faceDown[col] = col;
  }
  p.stock.assign(dealOrder.begin() + static_cast<std::ptrdiff_t>(next), dealOrder.end());
  if (!p.validate().empty()) return std::nullopt;
  return p;
}

std::string Position::validate() const {
  std::bitset<kCardCount> seen;
  auto add = [&seen](Card c) {
    // The range test comes first, as seen[c] must not be read past the end of the bitset.
    if (c >= kCardCount || seen[c]) return false;
    seen[c] = true;
    return true;
  };
  for (int col = 0; col < kColumns; ++col) {
    const auto& cards = tableau[col];
    if (faceDown[col] < 0 || faceDown[col] > static_cast<int>(cards.size()))
      return "column " + std::to_string(col) + " has a bad face-down count";
    if (!cards.empty() && faceDown[col] == static_cast<int>(cards.size()))
      return "column " + std::to_string(col) + " has no face-up card on top";
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (!add(cards[i])) return "card repeated or out of range in column " + std::to_string(col);
      // The card at index faceDown[col] is the first face-up one and may be any card. With 2 face
      // down, the first pair compared is index 3 on index 2, so i - 1 never falls below 0.
      if (static_cast<int>(i) > faceDown[col]) {
        const Card below = cards[i - 1];
        const Card c = cards[i];
        if (isRed(c) == isRed(below) || rankOf(c) + 1 != rankOf(below))
          return "column " + std::to_string(col) + " has a face-up card out of sequence";
      }
    }
  }
  for (Card c : stock)
    if (!add(c)) return "card repeated or out of range in the stock";
  for (Card c : waste)
    if (!add(c)) return "card repeated or out of range in the waste";
  for (int f = 0; f < kFoundations; ++f) {
    const auto& pile = foundations[f];
    for (std::size_t i = 0; i < pile.size(); ++i) {
      if (!add(pile[i])) return "card repeated or out of range on a foundation";
      if (rankOf(pile[i]) != static_cast<int>(i) + 1 || suitOf(pile[i]) != suitOf(pile[0]))
        return "foundation " + std::to_string(f) + " is not built up by suit from the Ace";
    }
  }
  if (!seen.all()) return "some cards are missing";
  return {};
}

}  // namespace klondike::solver
