#include "deadlock.h"

#include "buried_core.h"
#include "holder_pairs.h"
#include "relaxation.h"

namespace klondike::solver::detail {

namespace {

using Mask = Relaxation::Mask;

constexpr Mask kAll = (Mask{1} << kCardCount) - 1;

}  // namespace

bool provablyStuck(const SearchState& s) {
  const Relaxation relaxation(s);
  if (relaxation.run().home != kAll) return true;
  if (HolderPairs(s, relaxation).lacking()) return true;
  // Cards buried for good are looked for in proofs only (a search with
  // shortcuts is after wins, and reaches many more sets of face-down cards
  // than it has lost boards to cut), and again only once the face-down
  // cards differ from those of the last board of this search that passed:
  // asking at every board costs a fifth of the search for few more boards
  // cut. Skipping the test never calls a board stuck.
  if (s.shortcuts()) return false;
  thread_local const SearchState* lastState = nullptr;
  thread_local Mask lastDown = 0;
  if (&s == lastState && s.faceDownMask() == lastDown) return false;
  if (BuriedCore(s).found()) return true;
  lastState = &s;
  lastDown = s.faceDownMask();
  return false;
}

}  // namespace klondike::solver::detail
