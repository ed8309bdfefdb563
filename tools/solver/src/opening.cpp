/*
 * Looks for each safe step on the board the last one left; a failed load leaves `opening`
 * untouched.
 */
#include "opening.h"

#include "move_gen.h"

namespace klondike::solver::detail {

bool loadStart(SearchState& s, const Position& start, int draw, std::vector<Step>& opening) {
  if (!s.load(start, draw)) return false;
  opening.clear();
  Step step{};
  while (findSafeStep(s, step)) {
    opening.push_back(step);
    s.apply(step);
  }
  return true;
}

}  // namespace klondike::solver::detail
