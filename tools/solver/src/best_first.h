#pragma once

#include <cstdint>
#include <vector>

#include "move_gen.h"
#include "search_limits.h"
#include "state_table.h"
#include "zeroed_memory.h"

namespace klondike::solver::detail {

// Memory for the search's big vectors straight from the system, as the
// tables get theirs: freed, a large block goes back at once instead of
// staying with the heap, outside any memory limit.
template <typename T>
struct SystemAllocator {
  using value_type = T;
  SystemAllocator() = default;
  template <typename U>
  SystemAllocator(const SystemAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocateZeroed(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { freeZeroed(p, n * sizeof(T)); }
  friend bool operator==(const SystemAllocator&, const SystemAllocator&) { return true; }
};
template <typename T>
using SystemVector = std::vector<T, SystemAllocator<T>>;

// Best-first search over the position graph: always expands a most promising
// open position (fewest face-down cards, then most cards home, fewest in the
// stock, most empty columns), newest first among equals. Open positions are
// not stored whole: the working board walks the search tree to them. Every
// position is stored once, so running out of open positions proves there is
// no win.
class BestFirstSearch {
 public:
  // Same contract as DepthFirstSearch::run; `jitter` adds noise to the score
  // of every position. With `memory`, the table and the open positions take
  // what they grow by from it first, and the search stops (out of budget)
  // when it would not give that; what the run took goes back at its end,
  // and a large table or queue is given back to the system with it. It
  // takes nothing that would leave `leave` bytes or fewer of the limit to
  // the other searches sharing it.
  SearchOutcome run(SearchState& state, StateTable& table, const SearchLimits& limits,
                    StepOrder& order, StepOrder& jitter, RunStats& stats, std::vector<Step>& line,
                    MemoryLimit* memory = nullptr, std::size_t leave = 0);
  // Whether the last run stopped because `memory` had no more to give.
  bool ranOutOfMemory() const { return outOfMemory_; }
  // How big the table grew in the last run.
  std::size_t tableBytes() const { return tableBytes_; }
  // What the table and the queue hold now.
  std::size_t heldBytes(const StateTable& table) const;

 private:
  struct Node {
    std::uint32_t parent;
    std::uint32_t safeBegin;  // its safe moves in safeMoves_
    std::uint32_t depth;
    std::uint32_t next;  // the open node below it in its bucket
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
  SearchOutcome search(SearchState& state, StateTable& table, const SearchLimits& limits, StepOrder& order,
                       StepOrder& jitter, RunStats& stats, std::vector<Step>& line);
  // Before an expansion: room under the memory limit for everything it may
  // add. False when the limit would not give it.
  bool makeRoom(const StateTable& table, std::size_t children);
  void giveBackMemory(StateTable& table);
  void moveTo(SearchState& state, std::uint32_t target);
  void undoNode(SearchState& state, const Node& n);
  void redoNode(SearchState& state, const Node& n);
  void push(std::uint32_t node, int priority);
  bool pop(std::uint32_t& node);
  void collectLine(std::uint32_t winner, std::vector<Step>& line);
  static int priority(const SearchState& s, StepOrder& jitter);

  SystemVector<Node> nodes_;
  SystemVector<SafeMove> safeMoves_;
  // By score, the newest open node of each; kNone when there is none.
  std::vector<std::uint32_t> buckets_;
  int lowest_ = 0;
  std::size_t open_ = 0;
  std::uint32_t current_ = 0;
  std::vector<Step> steps_;
  std::vector<PositionKey> hashes_;  // the position each of steps_ leads to
  std::vector<std::uint32_t> path_;
  MemoryLimit* memory_ = nullptr;
  std::size_t leave_ = 0;
  std::size_t taken_ = 0;  // what this run holds of memory_
  bool outOfMemory_ = false;
  std::size_t tableBytes_ = 0;
};

}  // namespace klondike::solver::detail
