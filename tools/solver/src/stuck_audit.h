#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "deadlock.h"
#include "klondike_solver/move.h"
#include "klondike_solver/position.h"
#include "klondike_solver/solver.h"
#include "search_state.h"

namespace klondike::solver::detail {

// A rule that calls a board stuck; the audit's own is the searches' test,
// with every rule asked on every board.
using StuckTest = bool (*)(const SearchState&);

// A board on a winning line that the stuck test called stuck.
struct StuckBoard {
  int step = 0;       // moves played from the start (0: the start itself)
  std::string board;  // written the way the tests write boards by hand
};

// Checks the stuck test against winning lines. Every board along a winning
// line can still be won, so the test must call none of them stuck; a line
// the searches found with the test on has avoided every board it called
// stuck, so the lines are found with it switched off.
class StuckAudit {
 public:
  // Lines are found within `maxStates` positions a deal.
  StuckAudit(int draw, std::uint64_t maxStates, StuckTest test = stuckByEveryRule);

  // A winning line from `start`, found with the stuck test switched off;
  // empty when the search found none within its budget.
  std::vector<Move> findLine(const Position& start);
  // Replays `line` from `start` on the solver's board and runs the test on
  // every board along it, the start and the won board included; the boards
  // it calls stuck go to `stuck`. False when the line does not replay to a win.
  bool check(const Position& start, const std::vector<Move>& line, std::vector<StuckBoard>& stuck);

  std::uint64_t boardsTested() const { return boards_; }
  // What the last findLine searched.
  const SolveStats& lastSearch() const { return last_; }

 private:
  int draw_;
  StuckTest test_;
  SolveOptions options_;
  Solver solver_;
  SolveStats last_;
  std::uint64_t boards_ = 0;
};

}  // namespace klondike::solver::detail
