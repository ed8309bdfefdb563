#pragma once

#include <vector>

#include "move_gen.h"
#include "search_limits.h"
#include "state_table.h"

namespace klondike::solver::detail {

// Depth-first search with an explicit stack, so deep lines cost heap, not
// call stack. Each position is stored once; running out of steps without
// hitting a limit proves there is no win. A search stopped by its budget
// keeps its place and can be resumed, so none of its work is lost.
class DepthFirstSearch {
 public:
  // Starts a search from `state` (safe moves already played); on a win
  // `line` receives the steps from there, safe moves included.
  // Table is StateTable, or SharedStateTable for searches side by side.
  template <typename Table>
  SearchOutcome run(SearchState& state, Table& table, const SearchLimits& limits,
                    StepOrder& order, RunStats& stats, std::vector<Step>& line);
  // Goes on where the last run or resume stopped, with the same state, table
  // and stats (the stats keep counting, limits apply to their totals).
  template <typename Table>
  SearchOutcome resume(SearchState& state, Table& table, const SearchLimits& limits,
                       StepOrder& order, RunStats& stats, std::vector<Step>& line);
  // Between slices: appends the steps from where the search started to
  // where it stopped, safe moves included.
  void lineSoFar(std::vector<Step>& line) const { collectLine(line); }
  // Whether emptying a column comes first among the steps of a board where
  // a King lies on face-down cards, on half such boards (see kingRoomFirst).
  void setKingRoomFirst(bool on) { kingRoomFirst_ = on; }

 private:
  struct Frame {
    Step step;
    StepUndo undo;
    std::uint32_t safeEnd;     // end of this frame's safe moves in the safe log
    std::uint32_t movesBegin;  // this frame's candidate steps in the move stack
    std::uint32_t next;
    std::uint32_t movesEnd;
    bool hashedAhead;  // hashStack_ holds where each of its steps leads
  };
  struct SafeMove {
    Step step;
    StepUndo undo;
  };

  void playSafeMoves(SearchState& state);
  void undoSafeMoves(SearchState& state, std::size_t downTo);
  void collectLine(std::vector<Step>& line) const;
  void kingRoomFirst(const SearchState& state, std::size_t begin);
  template <typename Table>
  void pushFrame(SearchState& state, Table& table, const Step& step, const StepUndo& undo, StepOrder& order,
                 RunStats& stats);

  std::vector<Frame> frames_;
  std::vector<Step> moveStack_;
  std::vector<PositionKey> hashStack_;  // the position each step leads to; at least as long as moveStack_
  std::vector<SafeMove> safeLog_;
  bool kingRoomFirst_ = false;
};

}  // namespace klondike::solver::detail
