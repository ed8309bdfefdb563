#pragma once

#include <cstdint>

#include "klondike_solver/card.h"

namespace klondike::solver::detail {

// One step of the search. Playing a stock card is a single step that stands
// for all the taps needed to bring that card to the top of the waste.
enum class StepKind : std::uint8_t {
  TableauToFoundation,  // a: column, c: the card
  StockToFoundation,    // a: index of the card in the stock order, c: the card
  StockToTableau,       // a: index in the stock order, b: column, c: the card
  TableauToTableau,     // a: from column, b: to column, c: cards moved
  FoundationToTableau,  // a: suit, b: column
};

struct Step {
  StepKind kind;
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  std::uint8_t c = 0;
};

// Some moves are worth making only for the move they make possible, and can
// always wait until just before it. After such a move the search insists
// that a move using it comes next; the duty is part of the position.
//
// Only one kind is used: with one card a tap, a stock card put out on the
// tableau must at once receive a card. Any winning line can be reordered
// that way, since the card could have stayed in the stock until then.
enum class Duty : std::uint8_t {
  None,
  Cover,  // lay a card on `card`
};
inline constexpr int kDutyKinds = 2;

struct FollowUp {
  Duty duty = Duty::None;
  Card card = kNoCard;
};

// What apply() needs to remember so that undo() restores the position.
struct StepUndo {
  bool turned = false;       // the move uncovered a face-down card and turned it
  std::uint8_t stockPos = 0; // waste size before the move
  FollowUp followUp;         // the duty before the move
};

}  // namespace klondike::solver::detail
