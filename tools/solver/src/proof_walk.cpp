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

bool same(const Step& x, const Step& y) { return x.kind == y.kind && x.a == y.a && x.b == y.b && x.c == y.c; }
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
    // The table first: most steps lead to positions stored already, boards
    // the thread that stored them asked the stuck test about, not this one.
    // Asking again about every one made a walk that finds nothing cost far
    // more than looking them up.
    onward_.clear();
    for (std::size_t k = 0; k < steps_.size(); ++k) {
      const std::size_t i = (first + k) % steps_.size();
      const std::size_t mark = path_.size();
      play(s, steps_[i]);
      if (playsItselfHome(s)) return true;
      if (stored(table, keyOf(s))) {
        onward_.push_back(i);
      } else if (!provablyStuck(s)) {
        return true;
      }
      undoTo(s, mark);
    }
    // On through the first stored position that is not stuck: beyond a
    // stuck one lie only positions no search needs.
    bool walked = false;
    for (const std::size_t i : onward_) {
      const std::size_t mark = path_.size();
      play(s, steps_[i]);
      if (!provablyStuck(s)) {
        walked = true;
        break;
      }
      undoTo(s, mark);
    }
    if (!walked) return false;
  }
  return false;
}

bool ProofWalk::follow(SearchState& s, const SharedStateTable& table, StepOrder& order,
                       const std::vector<Step>& line) {
  toStart(s);
  if (line.size() < openingSize_) return false;
  for (std::size_t k = openingSize_; k < line.size(); ++k) {
    // A safe move is played at once: no other step leaves from here.
    Step safe{};
    if (findSafeStep(s, safe)) {
      if (!same(safe, line[k])) return false;  // not a line this walk can follow
    } else if (stepOff(s, table, order, &line[k])) {
      return true;
    }
    path_.push_back(line[k]);
    undos_.push_back(s.apply(line[k]));
  }
  return stepOff(s, table, order, nullptr);
}

bool ProofWalk::stepOff(SearchState& s, const SharedStateTable& table, StepOrder& order, const Step* taken) {
  steps_.clear();
  generateSteps(s, steps_, order);
  for (const Step& step : steps_) {
    if (taken != nullptr && same(step, *taken)) continue;
    const std::size_t mark = path_.size();
    play(s, step);
    if (playsItselfHome(s)) return true;
    // The table first: most steps lead to positions stored already.
    if (!stored(table, keyOf(s)) && !provablyStuck(s)) return true;
    undoTo(s, mark);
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
