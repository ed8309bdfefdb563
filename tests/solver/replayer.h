#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "klondike_solver/move.h"
#include "klondike_solver/position.h"

namespace klondike::solver::testing {

// A board of its own that plays player actions by the game's rules, written
// apart from the solver so that it can check the solver's winning lines.
class Replayer {
 public:
  Replayer(const Position& start, int draw);
  // The board dealt from 52 cards in dealing order, laid out here rather
  // than by the solver so that its dealing is checked too: column k takes
  // the next k + 1 cards, only its last one face up, and what is left makes
  // the stock with the last card on top. A deal of the wrong size or with a
  // repeated card gives an empty board that can never win.
  Replayer(std::span<const Card> dealOrder, int draw);

  // Empty when the move was legal and has been played; otherwise why not.
  std::string play(const Move& m);
  bool won() const;
  Position position() const;

 private:
  std::string take(Pile from, int count, std::vector<Card>& cards);
  std::string put(Pile to, const std::vector<Card>& cards);

  int draw_;
  std::array<std::vector<Card>, kColumns> tableau_;
  std::array<int, kColumns> faceDown_{};
  std::vector<Card> stock_;  // last card on top
  std::vector<Card> waste_;  // last card on top
  std::array<std::vector<Card>, kFoundations> foundations_;
};

// Empty when the moves, played from the start, are all legal and win.
std::string replayWins(const Position& start, int draw, const std::vector<Move>& moves);
// The same from a fresh deal, dealt by the replayer itself.
std::string replayWins(std::span<const Card> dealOrder, int draw, const std::vector<Move>& moves);

}  // namespace klondike::solver::testing
