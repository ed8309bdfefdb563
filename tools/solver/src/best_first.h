#pragma once

#include <cstdint>
#include <vector>

#include "move_gen.h"
#include "search_limits.h"
#include "state_table.h"

namespace klondike::solver::detail {

// Best-first search over the position graph: always expands a most promising
// open position (fewest face-down cards, then most cards home, fewest in the
// stock, most empty columns), newest first among equals. Open positions are
// not stored whole: the working board walks the search tree to them. Every
// position is stored once, so running out of open positions proves there is
// no win.
class BestFirstSearch {
 public:
  // Same contract as DepthFirstSearch::run; `jitter` adds noise to the score
  // of every position.
  SearchOutcome run(SearchState& state, StateTable& table, const SearchLimits& limits,
                    StepOrder& order, StepOrder& jitter, RunStats& stats, std::vector<Step>& line);

 private:
  struct Node {
    std::uint32_t parent;
    std::uint32_t safeBegin;  // its safe moves in safeMoves_
    std::uint32_t depth;
    Step step;
    StepUndo undo;
    std::uint8_t safeCount;
  };
  struct SafeMove {
    Step step;
    StepUndo undo;
  };

  // Plays `step` and the safe moves after it from node `parent`, logging
  // the safe moves; the child node it would be.
  Node play(SearchState& state, std::uint32_t parent, const Step& step);
  void moveTo(SearchState& state, std::uint32_t target);
  void undoNode(SearchState& state, const Node& n);
  void redoNode(SearchState& state, const Node& n);
  void push(std::uint32_t node, int priority);
  bool pop(std::uint32_t& node);
  void collectLine(std::uint32_t winner, std::vector<Step>& line);
  static int priority(const SearchState& s, StepOrder& jitter);

  std::vector<Node> nodes_;
  std::vector<SafeMove> safeMoves_;
  std::vector<std::vector<std::uint32_t>> buckets_;
  int lowest_ = 0;
  std::size_t open_ = 0;
  std::uint32_t current_ = 0;
  std::vector<Step> steps_;
  std::vector<PositionKey> hashes_;  // the position each of steps_ leads to
  std::vector<std::uint32_t> path_;
};

}  // namespace klondike::solver::detail
