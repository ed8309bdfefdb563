#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "klondike_solver/card.h"
#include "klondike_solver/solver.h"

namespace klondike::dealgen {

// How hard a proven deal is to win, read off its proof.
struct Difficulty {
  int moves = 0;             // player actions in the winning line, taps included
  int stockPasses = 0;       // waste turn-backs in it
  std::uint64_t effort = 0;  // positions the solver searched to find it

  // Lower is easier: searching means choices that went wrong, passes
  // through the stock mean waiting for cards.
  double score() const { return static_cast<double>(effort) + 2.0 * moves + 40.0 * stockPasses; }
};

struct Candidate {
  std::uint64_t seed = 0;
  std::array<solver::Card, solver::kCardCount> cards{};
  solver::Verdict verdict = solver::Verdict::Undecided;
  std::vector<solver::Move> moves;
  Difficulty difficulty;
};

// Deals from consecutive seeds, solved on a few threads. The answers depend
// only on the seeds and the state budget, never on timing, so every machine
// builds the same files.
class DealPool {
 public:
  DealPool(int draw, std::uint64_t maxStates, int threads);

  // Solves the deals of seeds first, first + 1, ..., first + count - 1.
  std::vector<Candidate> solve(std::uint64_t first, int count) const;

 private:
  int draw_;
  std::uint64_t maxStates_;
  int threads_;
};

}  // namespace klondike::dealgen
