#include "depth_first.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "deadlock.h"
#include "shared_table.h"

namespace klondike::solver::detail {

namespace {
// Lines are cut here; a search that needed to go deeper is undecided.
constexpr std::size_t kMaxDepth = 100'000;

// The position `key` stands for is new: stored now, and its board owing
// nothing was not stored before either.
template <typename Table>
bool storedNow(Table& table, const PositionKey& key) {
  return table.insertUnless(key.hash, key.board);
}
}  // namespace

void DepthFirstSearch::playSafeMoves(SearchState& state) {
  Step step{};
  while (findSafeStep(state, step)) safeLog_.push_back({step, state.apply(step)});
}

void DepthFirstSearch::undoSafeMoves(SearchState& state, std::size_t downTo) {
  while (safeLog_.size() > downTo) {
    state.undo(safeLog_.back().step, safeLog_.back().undo);
    safeLog_.pop_back();
  }
}

void DepthFirstSearch::collectLine(std::vector<Step>& line) const {
  std::size_t safe = 0;
  for (std::size_t i = 1; i < frames_.size(); ++i) {
    for (; safe < frames_[i - 1].safeEnd; ++safe) line.push_back(safeLog_[safe].step);
    line.push_back(frames_[i].step);
  }
  for (; safe < safeLog_.size(); ++safe) line.push_back(safeLog_[safe].step);
}

// The usual order tries emptying a column last of all. Yet while a King
// lies on face-down cards, emptying a column and moving him in turns a card
// as surely as a move that uncovers one does. Not always the right column
// to empty, though: deal 719 drawing three must leave one column alone for
// a while and empty another at once, so the searches put these steps first
// on only half the boards.
void DepthFirstSearch::kingRoomFirst(const SearchState& state, std::size_t begin) {
  bool kingOnDown = false;
  for (int j = 0; j < kColumns && !kingOnDown; ++j) {
    const Column& col = state.column(j);
    kingOnDown = col.down > 0 && col.down < col.size && rankOf(col.cards[col.down]) == 13;
  }
  if (!kingOnDown) return;
  // A run taken from the floor of its column empties it. At most two
  // holders for the bottom card of each column: a few such steps at most,
  // moved to the front in their own order without a buffer from the heap.
  auto empties = [&](const Step& s) { return s.kind == StepKind::TableauToTableau && s.c == state.column(s.a).size; };
  std::array<Step, 2 * kColumns> first{};
  std::size_t found = 0;
  std::size_t write = moveStack_.size();
  for (std::size_t i = moveStack_.size(); i-- > begin;) {
    if (empties(moveStack_[i]) && found < first.size())
      first[found++] = moveStack_[i];
    else
      moveStack_[--write] = moveStack_[i];
  }
  for (std::size_t k = 0; k < found; ++k) moveStack_[begin + k] = first[found - 1 - k];
}

template <typename Table>
void DepthFirstSearch::pushFrame(SearchState& state, Table& table, const Step& step, const StepUndo& undo,
                                 StepOrder& order, RunStats& stats) {
  const auto begin = static_cast<std::uint32_t>(moveStack_.size());
  generateSteps(state, moveStack_, order);
  // On half the boards, by the step order's own noise (on all of them when
  // the order is not shuffled).
  if (kingRoomFirst_ && order.noise() % 2 == 0) kingRoomFirst(state, begin);
  // Once the table is too big for the caches, where each step leads is
  // worked out now: the table lines of all of them load side by side
  // instead of one miss at a time, and a step to a position seen before is
  // later skipped without being played again.
  // Never shrunk, so that the slots are not cleared again for every frame.
  if (hashStack_.size() < moveStack_.size()) hashStack_.resize(2 * moveStack_.size());
  const bool ahead = table.outgrowsCaches();
  for (std::size_t i = begin; ahead && i < moveStack_.size(); ++i) {
    PositionKey& key = hashStack_[i];
    // Most steps need not be played to know where they lead.
    if (!state.keysAfter(moveStack_[i], key.hash, key.board)) {
      const StepUndo u = state.apply(moveStack_[i]);
      const std::size_t safeBegin = safeLog_.size();
      playSafeMoves(state);
      key = keyOf(state);
      undoSafeMoves(state, safeBegin);
      state.undo(moveStack_[i], u);
    }
    // The board owing nothing, looked up first, shares the line.
    table.prefetch(key.hash);
  }
  frames_.push_back({step, undo, static_cast<std::uint32_t>(safeLog_.size()), begin, begin,
                     static_cast<std::uint32_t>(moveStack_.size()), ahead});
  ++stats.expanded;
  stats.maxDepth = std::max(stats.maxDepth, static_cast<int>(frames_.size()) - 1);
}

template <typename Table>
SearchOutcome DepthFirstSearch::run(SearchState& state, Table& table, const SearchLimits& limits,
                                    StepOrder& order, RunStats& stats, std::vector<Step>& line) {
  frames_.clear();
  moveStack_.clear();
  hashStack_.clear();
  safeLog_.clear();
  line.clear();
  table.insert(state.hash());
  stats.states = 1;
  if (playsItselfHome(state)) return SearchOutcome::Won;
  pushFrame(state, table, {}, {}, order, stats);
  return resume(state, table, limits, order, stats, line);
}

// Flattened: what it does for each position is inlined into the one loop.
template <typename Table>
[[gnu::flatten]] SearchOutcome DepthFirstSearch::resume(SearchState& state, Table& table, const SearchLimits& limits,
                                                        StepOrder& order, RunStats& stats, std::vector<Step>& line) {
  while (!frames_.empty()) {
    Frame& frame = frames_.back();
    if (frame.next == frame.movesEnd) {
      ++stats.deadEnds;
      undoSafeMoves(state, frames_.size() > 1 ? frames_[frames_.size() - 2].safeEnd : 0);
      if (frames_.size() > 1) state.undo(frame.step, frame.undo);
      moveStack_.resize(frame.movesBegin);
      frames_.pop_back();
      continue;
    }
    const bool hashedAhead = frame.hashedAhead;
    const Step step = moveStack_[frame.next];
    const PositionKey child = hashedAhead ? hashStack_[frame.next] : PositionKey{};
    ++frame.next;
    if (hashedAhead && !storedNow(table, child)) continue;
    const StepUndo undo = state.apply(step);
    const std::size_t safeBegin = safeLog_.size();
    playSafeMoves(state);
    assert(!hashedAhead || state.hash() == child.hash);
    if (!hashedAhead && !storedNow(table, keyOf(state))) {
      undoSafeMoves(state, safeBegin);
      state.undo(step, undo);
      continue;
    }
    ++stats.states;
    if (playsItselfHome(state)) {
      frames_.push_back({step, undo, static_cast<std::uint32_t>(safeLog_.size()), 0, 0, 0, false});
      collectLine(line);
      return SearchOutcome::Won;
    }
    if (provablyStuck(state) || frames_.size() >= kMaxDepth) {
      if (frames_.size() >= kMaxDepth) stats.depthLimited = true;
      ++stats.deadEnds;
      undoSafeMoves(state, safeBegin);
      state.undo(step, undo);
      // Past the budget a stuck child stops the run too, once a line leads
      // somewhere from the start.
      if (frames_.size() > 1 && limits.over(stats.states)) return SearchOutcome::OutOfBudget;
      continue;
    }
    // The new position is expanded before stopping, so a resumed search
    // never skips a position it has already stored.
    pushFrame(state, table, step, undo, order, stats);
    if (limits.over(stats.states)) return SearchOutcome::OutOfBudget;
  }
  return SearchOutcome::Exhausted;
}

template SearchOutcome DepthFirstSearch::run(SearchState&, StateTable&, const SearchLimits&, StepOrder&, RunStats&,
                                            std::vector<Step>&);
template SearchOutcome DepthFirstSearch::run(SearchState&, SharedStateTable&, const SearchLimits&, StepOrder&,
                                            RunStats&, std::vector<Step>&);
template SearchOutcome DepthFirstSearch::resume(SearchState&, StateTable&, const SearchLimits&, StepOrder&,
                                               RunStats&, std::vector<Step>&);
template SearchOutcome DepthFirstSearch::resume(SearchState&, SharedStateTable&, const SearchLimits&, StepOrder&,
                                               RunStats&, std::vector<Step>&);

}  // namespace klondike::solver::detail
