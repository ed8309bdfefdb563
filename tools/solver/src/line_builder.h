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
class LineBuilder {
 public:
  LineBuilder(const Position& start, int draw);

  void add(const Step& step);
  // With every tableau card face up and each stock card within reach, the
  // lowest card not yet home is always free: play them home one by one.
  // False if that ever gets stuck.
  bool finish();

  const SearchState& state() const { return state_; }
  std::vector<Move>& moves() { return moves_; }
  int stockPasses() const { return passes_; }

 private:
  void tapUntilTop(int index);
  Pile foundationPileFor(Card c);
  void releaseFoundationPile(int suit);

  SearchState state_;
  std::array<int, 4> pileOfSuit_{};
  std::vector<Move> moves_;
  int passes_ = 0;
};

}  // namespace klondike::solver::detail
