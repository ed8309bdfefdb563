#include "column_cores.h"

namespace klondike::solver::detail {

// Why a true answer is certain: BuriedCore's argument holds for any set of
// face-down cards closed downwards in each column, and the face-down cards
// of one column up to some height are such a set. Its first turn is always
// that of its top card, so each smaller core keeps the pins of every turn
// before it. One card alone has a single turn and nothing to keep pins
// for: the whole core decides it already, with more cards covered.

ColumnCores::ColumnCores(const SearchState& s, const BuriedCore& whole) : s_(s), whole_(&whole) {
  for (int j = 0; j < kColumns; ++j) height_[j] = (whole.pinsLost() >> j & 1) ? whole.pinsLostAt(j) : -1;
}

bool ColumnCores::found() {
  if (whole_ == nullptr) {
    BuriedCore whole(s_);
    if (whole.found()) return true;
    return ColumnCores(s_, whole).found();
  }
  for (int j = 0; j < kColumns; ++j) {
    if (height_[j] < 1) continue;
    BuriedCore core(*whole_, j, height_[j]);
    if (core.found()) return true;
    shutOutFound_ = shutOutFound_ || core.shutOutFound();
  }
  return false;
}

}  // namespace klondike::solver::detail
