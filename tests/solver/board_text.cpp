/*
 * Turns boards and card sets written as text into the solver's own types. Every name passes
 * through card(), which throws when the suit letter is unknown or the rank is outside 1 to 13.
 */
#include "board_text.h"

#include <sstream>
#include <stdexcept>

namespace klondike::solver::testing {

Card card(const std::string& name) {
  const std::string rank = name.substr(0, name.size() - 1);
  const std::string suits = "CDHS";
  // The index in the string is the suit number, so "QH" becomes makeCard(2, 12).
  const auto suit = suits.find(name.back());
  const int value = rank == "A" ? 1 : rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
  if (suit == std::string::npos || value < 1 || value > 13) throw std::invalid_argument("bad card " + name);
  return makeCard(static_cast<int>(suit), value);
}

namespace {
// Only the number of bracketed cards is kept, not where they stood, so they must come first in a
// column.
std::vector<Card> cards(const std::string& text, int* faceDown = nullptr) {
  std::vector<Card> out;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (w.front() == '[') {
      w = w.substr(1, w.size() - 2);
      if (faceDown) ++*faceDown;
    }
    out.push_back(card(w));
  }
  return out;
}
}  // namespace

Position board(const BoardText& text) {
  Position p;
  for (int j = 0; j < kColumns; ++j) p.tableau[j] = cards(text.columns[j], &p.faceDown[j]);
  p.stock = cards(text.stock);
  p.waste = cards(text.waste);
  for (int suit = 0; suit < 4; ++suit)
    for (int r = 1; r <= text.home[suit]; ++r) p.foundations[suit].push_back(makeCard(suit, r));
  return p;
}

// A card named twice still sets one bit.
std::uint64_t cardBits(const std::vector<std::string>& names) {
  std::uint64_t m = 0;
  for (const std::string& n : names) m |= std::uint64_t{1} << card(n);
  return m;
}

}  // namespace klondike::solver::testing
