#pragma once

#include <array>
#include <cstdint>

#include "search_state.h"
#include "stock_reach.h"

namespace klondike::solver::detail {

// An optimistic model of what can still happen on a board: every move
// works out unless the cards themselves forbid it. A card becomes the top
// of its column only once the card lying on it gets off, which needs a
// holder that can itself become a top, or the way home. Whatever it finds
// impossible is impossible in play too.
class Relaxation {
 public:
  using Mask = std::uint64_t;  // one bit per card id

  // With `stock` (drawing three), only the stock cards it lets come round
  // can come out or go home; without, every stock card can whenever a
  // holder or its suit allows.
  explicit Relaxation(const SearchState& s, const StockReach* stock = nullptr);

  struct Reach {
    Mask top = 0;   // cards that can be the top of a column some time
    Mask home = 0;  // cards that can get home
  };

  // Whether every card can get home. It stops as soon as they all can, and
  // keeps what it found round by round for the runs with a frozen card.
  bool allGetHome();

  // With `frozen` never leaving the card it lies on (nor going home), the
  // answer covers everything that can happen before that card first moves.
  Reach run(Card frozen = kNoCard) const { return run(frozen, kNoCard); }
  // The same, but free to stop as soon as `until` can get home: the answer
  // is all of run(frozen) whenever `until` is not among its cards home.
  Reach run(Card frozen, Card until) const;

  // What the plain run found before `frozen` first moved: a part of
  // run(frozen), free to ask once allGetHome() has been asked.
  Reach foundWhileFrozen(Card frozen) const;

 private:
  // Inside, card sets have a lane per suit (see suit_lanes.h).
  struct Facts {
    Mask top;
    Mask home;
    Mask off;  // cards that can get off the card they lie on
    bool emptyColumn;
  };
  // The rules only ever add facts, so rounds from any facts the rules allow
  // settle where rounds from the board itself do.
  // The plain run stops once every card can get home and keeps its rounds.
  // `stock`: the stock cards known to come to the top of the waste, grown
  // as StockReach finds when limited (drawing three), else all of them.
  // Runs other than the plain one stop once a card of `until` gets home.
  template <bool kPlain, bool kLimited>
  Facts settle(Facts f, Mask stock, Mask movable, Mask until, Facts* kept, Mask* keptStock, int* keptCount) const;
  [[gnu::noinline]] bool allGetHomeAsDrawn();
  const Facts* lastBefore(Card frozen) const;

  const SearchState& s_;
  Mask onFoundation_ = 0;
  Mask inStock_ = 0;
  const StockReach* stockReach_;
  bool stockLimited_ = false;
  Mask inColumns_ = 0;
  Mask faceUp_ = 0;
  Mask bottoms_ = 0;  // the floor card of each column
  Mask tops_ = 0;
  bool anyEmpty_ = false;
  // The facts after each round of the plain run: while a card has not got
  // off, everything found so far holds with it frozen.
  static constexpr int kKeptRounds = 24;
  std::array<Facts, kKeptRounds> rounds_;
  std::array<Mask, kKeptRounds> keptStock_;  // with them, when the stock is limited
  int kept_ = 0;
};

}  // namespace klondike::solver::detail
