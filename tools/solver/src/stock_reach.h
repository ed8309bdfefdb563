#pragma once

#include "search_state.h"
#include "suit_lanes.h"

namespace klondike::solver::detail {

// Drawing three, the cards of the stock and waste (as card bits) that taps
// bring to the top of the waste with none taken out: the third card of
// each group of three, the last card (the short group, or the last of a
// full one), and from a pointer off that cycle, the cards it reaches in
// steps of three before it comes to the end and the waste is turned back.
std::uint64_t tapTops(const SearchState& s);

// Drawing three, which cards of the stock and waste can ever come to the
// top of the waste, the only place they can be played from. Which ones the
// taps bring round is fixed until a card leaves the stock or waste, so a
// card comes round only if it does already, or if some card before it, or
// the card just after it, can leave first. Worked out together with the
// relaxation's "can get home" and "has a holder" as one fixed point; what
// it leaves out can never be played. Drawing one every card comes round.
class StockReach {
 public:
  using Mask = lanes::Mask;  // suit lanes, as the relaxation keeps them

  explicit StockReach(const SearchState& s) : s_(s) {
    if (s.draw() == 3 && s.stockSize() > 0) findStart();
  }

  // False when every card of the stock and waste comes round anyway, seen
  // from the board as it is: the relaxation is then the same as with every
  // stock card at hand, whatever the pointer and the stock's order.
  bool limited() const { return limited_; }
  // The cards known to come round before the relaxation's first round.
  Mask atStart() const { return atStart_; }
  // `reached` grown by the cards that come round once those of it in
  // `playable` (a holder in reach, or the lower card of the suit home) can
  // leave. Only when limited().
  Mask grow(Mask reached, Mask playable) const { return reached == all_ ? reached : growSome(reached, playable); }

 private:
  void findStart();
  Mask growSome(Mask reached, Mask playable) const;

  const SearchState& s_;
  Mask all_ = 0;
  Mask atStart_ = 0;
  bool limited_ = false;
};

}  // namespace klondike::solver::detail
