#pragma once

#include <array>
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

  // Everything that can happen. It also remembers how it got there, which
  // the run below picks up from.
  Reach run();

  // With `frozen` never leaving the card it lies on (nor going home), the
  // answer covers everything that can happen before that card first moves.
  // The rounds of run() that never needed `frozen` to move come out the
  // same here, so this starts after them. Call run() first.
  Reach run(Card frozen) const;

 private:
  // Inside, card sets have a lane per suit (see suit_lanes.h).
  struct Facts {
    Mask top;
    Mask home;
    Mask off;  // cards that have got off the card beneath them
    bool emptyColumn;
  };
  // Rounds of run() remembered; later ones are done again when asked.
  static constexpr int kLogged = 16;

  // For each round of run(): the facts it started from, and the cards
  // whose moving it relied on by its end (left uninitialised: only the
  // rounds counted are read).
  struct Log {
    std::array<Facts, kLogged> start;
    std::array<Mask, kLogged> relied;
    int rounds = 0;
    bool settled = false;  // the last round logged changed nothing
  };

  Reach settle(Facts facts, Mask movable, Log* log) const;

  const SearchState& s_;
  Mask onFoundation_ = 0;
  Mask inStock_ = 0;
  Mask inColumns_ = 0;
  Mask faceUp_ = 0;
  Mask bottoms_ = 0;  // the floor card of each column
  Mask tops_ = 0;
  bool anyEmpty_ = false;
  Log log_;
  Reach all_;
};

}  // namespace klondike::solver::detail
