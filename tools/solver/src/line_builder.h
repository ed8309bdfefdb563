#pragma once

#include <array>
#include <vector>

#include "klondike_solver/move.h"
#include "klondike_solver/position.h"
#include "search_move.h"
#include "search_state.h"

namespace klondike::solver::detail {

// Turns search steps into the player's own actions: every stock tap becomes
// a move of its own, and foundation cards are given the game's piles (an Ace
// takes the first empty foundation).
//
// With one card a tap a stock card can go home whenever its turn comes, so
// such moves wait until the card shows up on the waste anyway or until a
// later move needs it home: the same game with far fewer taps.
class LineBuilder {
 public:
  LineBuilder(const Position& start, int draw);

  void add(const Step& step);
  // With every tableau card face up and each stock card within reach, the
  // lowest card not yet home is always free: play them home one by one.
  // False if that ever gets stuck.
  bool finish();

  std::vector<Move>& moves() { return moves_; }
  int stockPasses() const { return passes_; }

 private:
  void play(const Step& step);
  void playHeld(Card c);
  void settleBefore(const Step& step);
  void tapUntilTop(Card target);
  int stockIndex(Card c) const;
  bool isHeld(Card c) const;
  Pile foundationPileFor(Card c);

  SearchState state_;
  std::array<int, 4> pileOfSuit_{};
  std::vector<Card> held_;  // stock cards due home, not played yet
  std::vector<Move> moves_;
  int passes_ = 0;
};

}  // namespace klondike::solver::detail
