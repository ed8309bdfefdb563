/*
 * Turns piles and moves into short readable text, with describe() building card moves from
 * pileName() of both ends.
 */
#include "klondike_solver/move.h"

namespace klondike::solver {

std::string pileName(Pile p) {
  if (p == Pile::Stock) return "Stock";
  if (p == Pile::Waste) return "Waste";
  if (isFoundation(p)) return "F" + std::to_string(pileIndex(p));
  // Whatever is not stock, waste or foundation counts as a tableau column.
  return "T" + std::to_string(pileIndex(p));
}

std::string describe(const Move& m) {
  switch (m.kind) {
    case MoveKind::Draw:
      return "draw " + std::to_string(m.count) + " (top " + cardName(m.card) + ")";
    case MoveKind::Recycle:
      return "recycle " + std::to_string(m.count);
    case MoveKind::Cards:
      break;
  }
  std::string text = pileName(m.from) + " -> " + pileName(m.to) + " ";
  // A lone card is named without a count.
  if (m.count > 1) text += std::to_string(m.count) + " from ";
  return text + cardName(m.card);
}

}  // namespace klondike::solver
