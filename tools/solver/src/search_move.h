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

// Some moves are worth making only for a move they make possible, and can
// wait until just before it: until then the board without the early move
// offers everything the line needs, and if the moved cards move on again
// first, the two moves merge into one. After such a move the search insists
// that a move using it comes next; the duty is part of the position. That
// loses no win as long as the move that uses it needs nothing else made
// ready just before it, and waiting leaves the foundations as they are:
// safe moves go home at once, and other foundations would make other moves
// safe. Cover, Use and King are such moves. Lowered is only a shortcut (see
// SearchState::setShortcuts): while the card stays home, other cards count
// as safe and go home, and the card may have to wait for another to come
// down first.
enum class Duty : std::uint8_t {
  None,
  // Lay a card on `card`: with one card a tap it came out of the stock,
  // where it could have stayed until then.
  Cover,
  // Lay a card on `card`, which came down from a foundation, or bring down
  // another: the lower foundation may be what lets that one come down.
  Lowered,
  // Lay a card on `card`, send it home or move it away: a run left it for
  // the other card that can hold the run, so nothing but `card` itself
  // changed. Cards further down can still move with the run on them.
  Use,
  // Bring a King into an empty column: a run left the floor of a column,
  // and an empty column serves nothing else.
  King,
  // Drawing three: use `card`, which came out of the stock onto a column
  // (lay a card on it), or take another card out of the stock, or make a
  // move that owes a move of its own. Moving `card` on, or home, is the
  // stock step that takes it there at once. Only set when the board before
  // owed nothing or the same duty for an earlier card; a stock card going
  // home settles it.
  //
  // Why no win is lost: take a winning line that keeps the other duties,
  // and where it breaks this one, c came out onto t from board P (which
  // owes none of the other duties) and the next move X is none of those: a
  // tableau move that turns a face-down card, a card going home, or a card
  // coming down from a foundation, none of them on c's column (every move
  // from there moves c, every move there lands on c). X keeps the stock and
  // the waste as they are, so X can be made at P first, and c can come out
  // after it from the same stock onto the same t. The safe moves home agree
  // too: t is never safe while c is not home (c could still want to lie on
  // it), so t is still there for c, and safe moves end the same whatever
  // their order, so c lying on t or still in the stock ends in the same
  // board. The steps the search offers at P include X: what it asks of X
  // looks at the other columns, and counts c as at hand either way. X owes
  // nothing and neither did P, so the swapped line keeps the other duties
  // and goes on from the same board. Each swap moves a stock step past a
  // later move, so swapping ends, in a line that keeps every duty. A board
  // owing Use, King or Lowered is left out: X could not come first there.
  //
  // So every board is still reached; what the duty saves is the moves
  // tried. For the same reason a board owing it hashes as owing nothing,
  // and whichever way it is reached first decides what is searched from
  // it: a move X held back there is searched from P (or, where P too owed
  // this for an earlier card, from the board before, and so on back to one
  // that owed nothing), and c comes out after it; a loss is only called
  // once every stored board was searched. Moving c on, or home, right after
  // it came out gives the board the stock step to there gives at P. Kept
  // apart, the same board owing this and owing nothing were both searched,
  // and proofs grew.
  Out,
};
inline constexpr int kDutyKinds = 6;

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
