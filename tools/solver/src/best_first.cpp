#include "best_first.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

#include "deadlock.h"

namespace klondike::solver::detail {

namespace {
constexpr std::uint32_t kRoot = 0;
constexpr std::uint32_t kNone = ~std::uint32_t{0};
// Safe moves one expansion can log at most: each child sends at most every
// card home.
constexpr std::size_t kSafePerChild = kCardCount;
// A table or queue bigger than this goes back to the system after a run
// under a memory limit: held between runs, it would sit outside the limit.
constexpr std::size_t kKeepBytes = std::size_t{1} << 20;

template <typename V>
std::size_t bytesOf(const V& v) {
  return v.capacity() * sizeof(typename V::value_type);
}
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

// Each bucket is a stack threaded through the nodes, so the queue needs no
// memory of its own beyond one head per score.
void BestFirstSearch::push(std::uint32_t node, int p) {
  const auto i = static_cast<std::size_t>(p);
  if (i >= buckets_.size()) buckets_.resize(i + 1, kNone);
  nodes_[node].next = buckets_[i];
  buckets_[i] = node;
  lowest_ = std::min(lowest_, p);
  ++open_;
}

bool BestFirstSearch::pop(std::uint32_t& node) {
  if (open_ == 0) return false;
  while (buckets_[static_cast<std::size_t>(lowest_)] == kNone) ++lowest_;
  std::uint32_t& head = buckets_[static_cast<std::size_t>(lowest_)];
  node = head;
  head = nodes_[node].next;
  --open_;
  return true;
}

std::size_t BestFirstSearch::heldBytes(const StateTable& table) const {
  return table.bytes() + bytesOf(nodes_) + bytesOf(safeMoves_) + bytesOf(buckets_);
}

// The table doubles once three quarters full and holds old and new slots
// while it moves its keys; the vectors grow here, never by themselves, so
// what each growth costs is taken before it happens.
bool BestFirstSearch::makeRoom(const StateTable& table, std::size_t children) {
  if (memory_ == nullptr) {
    if (nodes_.size() + children > nodes_.capacity()) nodes_.reserve(2 * nodes_.capacity() + children);
    if (safeMoves_.size() + children * kSafePerChild > safeMoves_.capacity())
      safeMoves_.reserve(2 * safeMoves_.capacity() + children * kSafePerChild);
    return true;
  }
  const std::size_t slots = table.bytes() / sizeof(std::uint64_t);
  const bool tableGrows = (table.size() + children) * 4 > slots * 3;
  const std::size_t tablePeak = tableGrows ? 3 * table.bytes() : table.bytes();
  auto grown = [](const auto& v, std::size_t adding) {
    using T = typename std::remove_reference_t<decltype(v)>::value_type;
    return v.size() + adding > v.capacity() ? (2 * v.capacity() + adding) * sizeof(T) : 0;
  };
  const std::size_t nodesGrown = grown(nodes_, children);
  const std::size_t safeGrown = grown(safeMoves_, children * kSafePerChild);
  const std::size_t peak = tablePeak + bytesOf(nodes_) + nodesGrown + bytesOf(safeMoves_) + safeGrown + bytesOf(buckets_);
  if (peak > taken_) {
    if (!memory_->take(peak - taken_ + leave_)) return false;
    memory_->giveBack(leave_);
    taken_ = peak;
  } else if (taken_ > peak + kKeepBytes) {
    memory_->giveBack(taken_ - peak);  // what a growth no longer holds
    taken_ = peak;
  }
  if (nodesGrown != 0) nodes_.reserve(nodesGrown / sizeof(Node));
  if (safeGrown != 0) safeMoves_.reserve(safeGrown / sizeof(SafeMove));
  return true;
}

void BestFirstSearch::giveBackMemory(StateTable& table) {
  tableBytes_ = table.bytes();
  if (memory_ == nullptr) return;
  if (table.bytes() > kKeepBytes) table.reset();
  if (bytesOf(nodes_) > kKeepBytes) SystemVector<Node>().swap(nodes_);
  if (bytesOf(safeMoves_) > kKeepBytes) SystemVector<SafeMove>().swap(safeMoves_);
  memory_->giveBack(taken_);
  taken_ = 0;
  memory_ = nullptr;
}

void BestFirstSearch::undoNode(SearchState& state, const Node& n) {
  for (std::uint32_t i = n.safeCount; i-- > 0;) {
    const SafeMove& m = safeMoves_[n.safeBegin + i];
    state.undo(m.step, m.undo);
  }
  state.undo(n.step, n.undo);
}

BestFirstSearch::Node BestFirstSearch::play(SearchState& state, std::uint32_t parent, const Step& step) {
  Node n{parent, static_cast<std::uint32_t>(safeMoves_.size()), nodes_[parent].depth + 1, kNone, step, state.apply(step), 0};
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
                                   StepOrder& order, StepOrder& jitter, RunStats& stats, std::vector<Step>& line,
                                   MemoryLimit* memory, std::size_t leave) {
  nodes_.clear();
  safeMoves_.clear();
  std::fill(buckets_.begin(), buckets_.end(), kNone);
  outOfMemory_ = false;
  memory_ = memory;
  leave_ = leave;
  // What is held already is small: taken even past the limit.
  taken_ = heldBytes(table);
  if (memory_ != nullptr) memory_->force(taken_);
  const SearchOutcome outcome = search(state, table, limits, order, jitter, stats, line);
  giveBackMemory(table);
  return outcome;
}

SearchOutcome BestFirstSearch::search(SearchState& state, StateTable& table, const SearchLimits& limits,
                                      StepOrder& order, StepOrder& jitter, RunStats& stats,
                                      std::vector<Step>& line) {
  lowest_ = 0;
  open_ = 0;
  line.clear();
  if (!makeRoom(table, 1)) {
    outOfMemory_ = true;
    return SearchOutcome::OutOfBudget;
  }
  nodes_.push_back({kRoot, 0, 0, kNone, {}, {}, 0});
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
    if (!makeRoom(table, steps_.size())) {
      outOfMemory_ = true;
      return SearchOutcome::OutOfBudget;
    }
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
