#include "proof_walk.h"

#include "deadlock.h"
#include "search_limits.h"

namespace klondike::solver::detail {

namespace {
// Deep enough for most lines, and a walk stays far cheaper than what it finds.
constexpr int kMaxDepth = 64;

bool stored(const SharedStateTable& table, const PositionKey& key) {
  return (key.board != 0 && table.contains(key.board)) || table.contains(key.hash);
}
}  // namespace

ProofWalk::ProofWalk(const SearchState& origin, const std::vector<Step>& opening, std::uint64_t seed)
    : origin_(origin), openingSize_(opening.size()), path_(opening), rng_(seed | 1) {}

void ProofWalk::toStart(SearchState& s) {
  s = origin_;
  path_.resize(openingSize_);
  undos_.clear();
}

bool ProofWalk::find(SearchState& s, const SharedStateTable& table, StepOrder& order) {
  toStart(s);
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    steps_.clear();
    generateSteps(s, steps_, order);
    if (steps_.empty()) return false;
    const std::size_t first = next() % steps_.size();
    std::size_t onward = steps_.size();
    for (std::size_t k = 0; k < steps_.size(); ++k) {
      const std::size_t i = (first + k) % steps_.size();
      const std::size_t mark = path_.size();
      play(s, steps_[i]);
      if (playsItselfHome(s)) return true;
      const bool stuck = provablyStuck(s);
      if (!stuck && !stored(table, keyOf(s))) return true;
      if (!stuck && onward == steps_.size()) onward = i;
      undoTo(s, mark);
    }
    if (onward == steps_.size()) return false;
    play(s, steps_[onward]);
  }
  return false;
}

void ProofWalk::play(SearchState& s, const Step& step) {
  path_.push_back(step);
  undos_.push_back(s.apply(step));
  Step safe{};
  while (findSafeStep(s, safe)) {
    path_.push_back(safe);
    undos_.push_back(s.apply(safe));
  }
}

void ProofWalk::undoTo(SearchState& s, std::size_t mark) {
  while (path_.size() > mark) {
    s.undo(path_.back(), undos_.back());
    path_.pop_back();
    undos_.pop_back();
  }
}

std::uint64_t ProofWalk::next() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return rng_;
}

}  // namespace klondike::solver::detail
