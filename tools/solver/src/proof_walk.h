#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "move_gen.h"
#include "search_move.h"
#include "search_state.h"
#include "shared_table.h"

namespace klondike::solver::detail {

// Where a proof thread searches from. The first search starts at the start;
// once a thread has run out of positions it looks for a place no thread
// has stored yet: it walks from the start by random steps through
// positions already stored and stops at the first new one. Every position
// stored is still searched by the thread that stored it, so the deal is
// lost once no thread is searching.
class ProofWalk {
 public:
  ProofWalk() = default;
  // `origin` is the start with its safe moves played, `opening` those moves.
  ProofWalk(const SearchState& origin, const std::vector<Step>& opening, std::uint64_t seed);

  // `s` at the start, its safe moves played.
  void toStart(SearchState& s);
  // True with `s` at a position no thread has stored yet (or one that plays
  // itself home), false when the walk found none.
  bool find(SearchState& s, const SharedStateTable& table, StepOrder& order);
  // The same, beside `line`: the steps from the start (safe moves included,
  // as path() gives them) to where another search is. Where work is left,
  // it is beside the lines searches are on, nearest the start the most:
  // the first step off the line that leads to a position nobody stored.
  bool follow(SearchState& s, const SharedStateTable& table, StepOrder& order, const std::vector<Step>& line);

  // The steps from the start to where the last call left `s`, safe moves
  // included: a win searched from there is this path, then the search's line.
  const std::vector<Step>& path() const { return path_; }

 private:
  void play(SearchState& s, const Step& step);
  // Tries every step from `s` but `taken`: true with `s` where one leads
  // to a position nobody stored (or one that plays itself home).
  bool stepOff(SearchState& s, const SharedStateTable& table, StepOrder& order, const Step* taken);
  void undoTo(SearchState& s, std::size_t mark);
  std::uint64_t next();

  SearchState origin_;
  std::size_t openingSize_ = 0;
  std::vector<Step> path_;       // the opening, then the walk's own steps
  std::vector<StepUndo> undos_;  // one for each of the walk's own steps
  std::vector<Step> steps_;
  std::vector<std::size_t> onward_;  // steps to stored positions, in the walk's order
  std::uint64_t rng_ = 1;
};

}  // namespace klondike::solver::detail
