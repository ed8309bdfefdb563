#pragma once

#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// An optimistic model of what can still happen on a board: every move
// works out unless the cards themselves forbid it. A card becomes the top
// of its column only once the card lying on it gets off, which needs a
// holder that can itself become a top, or the way home. Whatever it finds
// impossible is impossible in play too.
class Relaxation {
 public:
  using Mask = std::uint64_t;  // one bit per card id

  explicit Relaxation(const SearchState& s);

  struct Reach {
    Mask top = 0;   // cards that can be the top of a column some time
    Mask home = 0;  // cards that can get home
  };

  // With `frozen` never leaving the card it lies on (nor going home), the
  // answer covers everything that can happen before that card first moves.
  Reach run(Card frozen = kNoCard) const;

 private:
  // Inside, card sets have a lane per suit (see suit_lanes.h).
  const SearchState& s_;
  Mask onFoundation_ = 0;
  Mask inStock_ = 0;
  Mask inColumns_ = 0;
  Mask faceUp_ = 0;
  Mask bottoms_ = 0;  // the floor card of each column
  Mask tops_ = 0;
  bool anyEmpty_ = false;
};

}  // namespace klondike::solver::detail
