#include "best_first.h"

#include <algorithm>
#include <cassert>

#include "deadlock.h"

namespace klondike::solver::detail {

namespace {
constexpr std::uint32_t kRoot = 0;
}  // namespace

// Lower is better. An empty column is worth a face-down card: it can take a
// King and the cards he hides. The base keeps the score above zero.
int BestFirstSearch::priority(const SearchState& s, StepOrder& jitter) {
  int down = 0;
  int empty = 0;
  for (int j = 0; j < kColumns; ++j) {
    down += s.column(j).down;
    empty += s.column(j).size == 0 ? 1 : 0;
  }
  return 8 * kColumns + 8 * (down - empty) + (kCardCount - s.foundationTotal()) + s.stockSize() + jitter.noise();
}

void BestFirstSearch::push(std::uint32_t node, int p) {
  const auto i = static_cast<std::size_t>(p);
  if (i >= buckets_.size()) buckets_.resize(i + 1);
  buckets_[i].push_back(node);
  lowest_ = std::min(lowest_, p);
  ++open_;
}

bool BestFirstSearch::pop(std::uint32_t& node) {
  if (open_ == 0) return false;
  while (buckets_[static_cast<std::size_t>(lowest_)].empty()) ++lowest_;
  auto& bucket = buckets_[static_cast<std::size_t>(lowest_)];
  node = bucket.back();
  bucket.pop_back();
  --open_;
  return true;
}

void BestFirstSearch::undoNode(SearchState& state, const Node& n) {
  for (std::uint32_t i = n.safeCount; i-- > 0;) {
    const SafeMove& m = safeMoves_[n.safeBegin + i];
    state.undo(m.step, m.undo);
  }
  state.undo(n.step, n.undo);
}

BestFirstSearch::Node BestFirstSearch::play(SearchState& state, std::uint32_t parent, const Step& step) {
  Node n{parent, static_cast<std::uint32_t>(safeMoves_.size()), nodes_[parent].depth + 1, step, state.apply(step), 0};
  Step safe{};
  while (findSafeStep(state, safe)) safeMoves_.push_back({safe, state.apply(safe)});
  n.safeCount = static_cast<std::uint8_t>(safeMoves_.size() - n.safeBegin);
  return n;
}

void BestFirstSearch::redoNode(SearchState& state, const Node& n) {
  state.apply(n.step);
  for (std::uint32_t i = 0; i < n.safeCount; ++i) state.apply(safeMoves_[n.safeBegin + i].step);
}

// Walks the working board from the current node to the target: up to their
// common ancestor, then down. Consecutive targets are mostly close.
void BestFirstSearch::moveTo(SearchState& state, std::uint32_t target) {
  std::uint32_t a = current_;
  std::uint32_t b = target;
  path_.clear();
  while (nodes_[a].depth > nodes_[b].depth) {
    undoNode(state, nodes_[a]);
    a = nodes_[a].parent;
  }
  while (nodes_[b].depth > nodes_[a].depth) {
    path_.push_back(b);
    b = nodes_[b].parent;
  }
  while (a != b) {
    undoNode(state, nodes_[a]);
    a = nodes_[a].parent;
    path_.push_back(b);
    b = nodes_[b].parent;
  }
  for (auto it = path_.rbegin(); it != path_.rend(); ++it) redoNode(state, nodes_[*it]);
  current_ = target;
}

void BestFirstSearch::collectLine(std::uint32_t winner, std::vector<Step>& line) {
  path_.clear();
  for (std::uint32_t n = winner; n != kRoot; n = nodes_[n].parent) path_.push_back(n);
  for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
    const Node& n = nodes_[*it];
    line.push_back(n.step);
    for (std::uint32_t i = 0; i < n.safeCount; ++i) line.push_back(safeMoves_[n.safeBegin + i].step);
  }
}

SearchOutcome BestFirstSearch::run(SearchState& state, StateTable& table, const SearchLimits& limits,
                                   StepOrder& order, StepOrder& jitter, RunStats& stats, std::vector<Step>& line) {
  nodes_.clear();
  safeMoves_.clear();
  for (auto& b : buckets_) b.clear();
  lowest_ = 0;
  open_ = 0;
  line.clear();
  nodes_.push_back({kRoot, 0, 0, {}, {}, 0});
  current_ = kRoot;
  table.insert(state.hash());
  stats.states = 1;
  if (playsItselfHome(state)) return SearchOutcome::Won;
  push(kRoot, priority(state, jitter));

  std::uint32_t node = kRoot;
  while (pop(node)) {
    moveTo(state, node);
    ++stats.expanded;
    stats.maxDepth = std::max(stats.maxDepth, static_cast<int>(nodes_[node].depth));
    steps_.clear();
    generateSteps(state, steps_, order);
    // Once the table is too big for the caches, where each step leads comes
    // first: the table lines of all of them load side by side, and a step
    // to a position seen before is not played again.
    const bool ahead = table.outgrowsCaches();
    hashes_.resize(steps_.size());
    for (std::size_t i = 0; ahead && i < steps_.size(); ++i) {
      PositionKey& key = hashes_[i];
      // Most steps need not be played to know where they lead.
      if (!state.keysAfter(steps_[i], key.hash, key.board)) {
        const Node n = play(state, node, steps_[i]);
        key = keyOf(state);
        undoNode(state, n);
        safeMoves_.resize(n.safeBegin);
      }
      table.prefetch(key.hash);
      if (key.board != 0) table.prefetch(key.board);
    }
    for (std::size_t i = 0; i < steps_.size(); ++i) {
      if (ahead && !isNew(table, hashes_[i])) continue;
      const Node n = play(state, node, steps_[i]);
      assert(!ahead || state.hash() == hashes_[i].hash);
      if (!ahead && !isNew(table, keyOf(state))) {
        undoNode(state, n);
        safeMoves_.resize(n.safeBegin);
        continue;
      }
      ++stats.states;
      const auto child = static_cast<std::uint32_t>(nodes_.size());
      if (playsItselfHome(state)) {
        nodes_.push_back(n);
        collectLine(child, line);
        return SearchOutcome::Won;
      }
      if (limits.over(stats.states)) return SearchOutcome::OutOfBudget;
      if (provablyStuck(state)) {
        ++stats.deadEnds;
        undoNode(state, n);
        safeMoves_.resize(n.safeBegin);
      } else {
        nodes_.push_back(n);
        push(child, priority(state, jitter));
        undoNode(state, n);
      }
    }
  }
  return SearchOutcome::Exhausted;
}

}  // namespace klondike::solver::detail
