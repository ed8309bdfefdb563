#pragma once

#include <array>
#include <cstdint>

#include "klondike_solver/card.h"

namespace klondike::solver::detail {

// Cards that lie on one holder from the moment a buried card turns, each
// with its holder. BuriedCore::found explains when they stay there; each
// round it keeps the pins that still hold and counts their holders as
// taken until the next turn.
class HolderPins {
 public:
  using Mask = std::uint64_t;

  void pin(Card card, Card holder) {
    pinned_ |= Mask{1} << card;
    on_[card] = holder;
  }

  bool empty() const { return pinned_ == 0; }
  void clear() { pinned_ = 0; }
  // The holder the card is pinned on, as a set; empty when it is not pinned.
  Mask holderOf(Card card) const { return (pinned_ >> card & 1) ? Mask{1} << on_[card] : 0; }

  // The holders of the pinned cards among `cards`.
  Mask holdersOf(Mask cards) const {
    Mask h = 0;
    for (Mask m = pinned_ & cards; m != 0; m &= m - 1) h |= Mask{1} << on_[__builtin_ctzll(m)];
    return h;
  }

  void add(const HolderPins& other) {
    for (Mask m = other.pinned_; m != 0; m &= m - 1) {
      const auto card = static_cast<Card>(__builtin_ctzll(m));
      pin(card, other.on_[card]);
    }
  }

  // Drops the pins for which `stays(card, holder)` is false, and returns
  // the holders of the rest; `clash` is set when two of them share one.
  template <typename Stays>
  Mask keep(Stays&& stays, bool& clash) {
    Mask holders = 0;
    clash = false;
    for (Mask m = pinned_; m != 0; m &= m - 1) {
      const auto card = static_cast<Card>(__builtin_ctzll(m));
      if (!stays(card, on_[card])) {
        pinned_ &= ~(Mask{1} << card);
        continue;
      }
      const Mask h = Mask{1} << on_[card];
      clash = clash || (holders & h) != 0;
      holders |= h;
    }
    return holders;
  }

 private:
  Mask pinned_ = 0;
  std::array<Card, kCardCount> on_{};  // read only where pinned_ has the card
};

}  // namespace klondike::solver::detail
