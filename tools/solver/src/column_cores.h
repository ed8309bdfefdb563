#pragma once

#include <array>

#include "buried_core.h"
#include "search_state.h"

namespace klondike::solver::detail {

// Face-down cards of one column that can never turn, found by taking them
// alone as the core (see BuriedCore). With every column's face-down cards
// in the core, the turns of several columns compete to be first, and what
// one turn leaves pinned on a holder is only known once a single column is
// left; with one column alone, each turn is known to come first among its
// cards, so what it pins counts for every turn below it.
class ColumnCores {
 public:
  // The columns where `whole`, the core of every face-down card, asked
  // and found wanting, met a turn whose pins it could not keep, each from
  // the core card that turned there down. Elsewhere a single column keeps
  // no more pins than the whole core did, and has fewer cards covered.
  ColumnCores(const SearchState& s, const BuriedCore& whole);
  // The same, asking the whole core first; its own answer counts too.
  explicit ColumnCores(const SearchState& s) : s_(s) {}

  // True when one of those columns has face-down cards that can never
  // turn. Certain.
  bool found();
  // After found() said false: whether a look at cards shut out left the
  // answer hanging on what lies on the lowest face-up cards (see
  // BuriedCore::shutOutFound).
  bool shutOutFound() const { return shutOutFound_; }

 private:
  const SearchState& s_;
  const BuriedCore* whole_ = nullptr;
  std::array<int, kColumns> height_{};  // the top core card of each column; -1 to leave it out
  bool shutOutFound_ = false;
};

}  // namespace klondike::solver::detail
