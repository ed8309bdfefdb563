#pragma once

#include <vector>

#include "move_gen.h"
#include "search_limits.h"
#include "state_table.h"

namespace klondike::solver::detail {

// Depth-first search with an explicit stack, so deep lines cost heap, not
// call stack. Each position is stored once; running out of steps without
// hitting a limit proves there is no win.
class DepthFirstSearch {
 public:
  // `state` holds the starting board (safe moves already played); on a win
  // `line` receives the steps from there, safe moves included.
  SearchOutcome run(SearchState& state, StateTable& table, const SearchLimits& limits,
                    StepOrder& order, RunStats& stats, std::vector<Step>& line);

 private:
  struct Frame {
    Step step;
    StepUndo undo;
    std::uint32_t safeEnd;     // end of this frame's safe moves in the safe log
    std::uint32_t movesBegin;  // this frame's candidate steps in the move stack
    std::uint32_t next;
    std::uint32_t movesEnd;
  };
  struct SafeMove {
    Step step;
    StepUndo undo;
  };

  void playSafeMoves(SearchState& state);
  void undoSafeMoves(SearchState& state, std::size_t downTo);
  void collectLine(std::vector<Step>& line) const;

  std::vector<Frame> frames_;
  std::vector<Step> moveStack_;
  std::vector<SafeMove> safeLog_;
};

}  // namespace klondike::solver::detail
