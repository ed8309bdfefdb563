#include "deadlock.h"

#include "holder_pairs.h"
#include "relaxation.h"

namespace klondike::solver::detail {

namespace {

using Mask = Relaxation::Mask;

constexpr Mask kAll = (Mask{1} << kCardCount) - 1;

}  // namespace

bool provablyStuck(const SearchState& s) {
  if (!stuckTestOn.load(std::memory_order_relaxed)) return false;
  const Relaxation relaxation(s);
  if (relaxation.run().home != kAll) return true;
  return HolderPairs(s, relaxation).lacking();
}

}  // namespace klondike::solver::detail
