#pragma once

#include <array>
#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// Drawing three, the stock and waste cards that can never come to the top
// of the waste before the first card of a set of face-down cards turns,
// given which of them could leave before then. The same reach as
// StockReach, but for a stretch of play in which some cards are known
// never to leave (no holder in reach and never home until that turn): a
// card that waits on one of those to come round waits past the turn.
class StockBeforeTurn {
 public:
  using Mask = std::uint64_t;

  explicit StockBeforeTurn(const SearchState& s);

  // False when the taps alone bring every card round.
  bool limited() const { return start_ != s_.stockMask(); }
  // The stock cards that never come round while only those in `canLeave`
  // may leave the stock. Only when limited().
  Mask unreached(Mask canLeave) const;

 private:
  // The cards that never come round, worked out afresh.
  Mask unreachedAfresh(Mask canLeave) const;

  static constexpr Mask kNotYet = ~Mask{0};
  const SearchState& s_;
  // The last question and its answer.
  mutable Mask lastCanLeave_ = 0;
  mutable Mask lastUnreached_ = kNotYet;
  Mask start_ = 0;  // the cards taps bring to the top with none taken out
  std::array<Mask, kCardCount + 1> from_{};  // the cards from each place of the list to its end
};

}  // namespace klondike::solver::detail
