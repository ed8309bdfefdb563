#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "klondike_solver/card.h"
#include "klondike_solver/move.h"
#include "klondike_solver/position.h"

namespace klondike::solver {

enum class Verdict : std::uint8_t {
  Winnable,     // moves holds a winning line
  NotWinnable,  // every reachable position was searched without a win
  Undecided,    // a budget ran out first
  Invalid,      // the position is not a legal board
};

const char* verdictName(Verdict v);  // "winnable", "not winnable", "undecided", "invalid"

struct SolveOptions {
  int draw = 1;  // 1 or 3 cards per tap on the stock
  // Distinct positions the search may store; 0 means no limit. Counting
  // positions keeps the answer identical on every machine.
  std::uint64_t maxStates = 2'000'000;
  // Wall-clock budget in milliseconds; 0 means none.
  double maxMillis = 0;
  // Threads for a deal that is not settled at once: the proof that no win
  // exists and the hunt for a win then run side by side. With more than
  // one, each search may use the whole state budget, so the answer within
  // a state budget is only repeatable with one.
  int threads = 1;
};

struct SolveStats {
  std::uint64_t states = 0;     // distinct positions stored
  std::uint64_t expanded = 0;   // positions whose moves were generated
  std::uint64_t deadEnds = 0;   // positions left without finding a win
  double millis = 0;
  std::size_t tableBytes = 0;   // memory of the position table at its largest
  int maxDepth = 0;             // deepest search line, in search steps
  int searchSteps = 0;          // length of the winning line in search steps
  int stockPasses = 0;          // waste turn-backs in the winning line
  bool depthLimited = false;    // some line was cut at the depth limit
};

struct SolveResult {
  Verdict verdict = Verdict::Undecided;
  std::vector<Move> moves;  // player actions that win, when Winnable
  SolveStats stats;
};

// Depth-first search over canonical positions. Keeps its tables between
// calls, so one Solver used for many positions allocates little.
class Solver {
 public:
  Solver();
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  SolveResult solve(const Position& start, const SolveOptions& options);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One-off convenience over a temporary Solver.
SolveResult solve(const Position& start, const SolveOptions& options);

}  // namespace klondike::solver
