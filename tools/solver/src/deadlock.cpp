#include "deadlock.h"

#include "holder_pairs.h"
#include "relaxation.h"

namespace klondike::solver::detail {

bool provablyStuck(const SearchState& s) {
  Relaxation relaxation(s);
  if (!relaxation.allGetHome()) return true;
  return HolderPairs(s, relaxation).lacking();
}

}  // namespace klondike::solver::detail
