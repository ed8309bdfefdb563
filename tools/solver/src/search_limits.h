#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "search_move.h"
#include "search_state.h"
#include "state_table.h"

namespace klondike::solver::detail {

using Clock = std::chrono::steady_clock;

enum class SearchOutcome { Won, Exhausted, OutOfBudget };

// What one search run may spend.
struct SearchLimits {
  std::uint64_t maxStates = 0;  // 0: no limit
  bool hasDeadline = false;
  Clock::time_point deadline{};
  // Raised by a search running alongside once it has the answer.
  const std::atomic<bool>* stop = nullptr;

  bool over(std::uint64_t states) const {
    if (maxStates > 0 && states >= maxStates) return true;
    // Reading the clock costs; every thousand positions is often enough.
    if (states % 1024 != 0) return false;
    return (stop != nullptr && stop->load(std::memory_order_relaxed)) || (hasDeadline && Clock::now() > deadline);
  }
};

// Figures of one run; the solver adds them up over its restarts.
struct RunStats {
  std::uint64_t states = 0;
  std::uint64_t expanded = 0;
  std::uint64_t deadEnds = 0;
  int maxDepth = 0;
  bool depthLimited = false;

  void add(const RunStats& r) {
    states += r.states;
    expanded += r.expanded;
    deadEnds += r.deadEnds;
    maxDepth = std::max(maxDepth, r.maxDepth);
    depthLimited = depthLimited || r.depthLimited;
  }
};

// Every position is stored once, those that owe a move too (the duty is part
// of the hash): the same stock card put out on the same board is reached
// along many lines, and storing it cut proofs by up to a third. A position
// owing a move whose board was already reached owing nothing is not new:
// everything it could lead to is searched from there.
struct PositionKey {
  std::uint64_t hash = 0;
  std::uint64_t board = 0;  // the same board owing nothing; 0 when it owes nothing
};
inline PositionKey keyOf(const SearchState& s) {
  return {s.hash(), s.followUp().duty == Duty::None ? 0 : s.boardHash()};
}
template <typename Table>
bool isNew(Table& table, const PositionKey& key) {
  if (key.board != 0 && table.contains(key.board)) return false;
  return table.insert(key.hash);
}

// A board from which the rest plays itself home: with every tableau card
// face up, the lowest card not yet home is always free (with three a tap
// only once the stock is empty too).
inline bool playsItselfHome(const SearchState& s) {
  return s.won() || (s.allFaceUp() && (s.draw() == 1 || s.stockSize() == 0));
}

}  // namespace klondike::solver::detail
