#pragma once

#include <array>
#include <cstdint>

#include "search_state.h"

namespace klondike::solver::detail {

// Cards that a column's own earlier turns put into the columns for good,
// and the holders they keep taken when the column's top core card turns
// (see BuriedCore). Before a face-down card turns, every face-down card
// above it in its column has turned and the card lying on each has left:
// a homeless card leaving then goes onto a holder, and with one holder
// left that holder is in the columns from then on. A homeless one stays in
// the columns lying on a holder; with a single holder left it keeps that
// one taken, and when its two holders are twins that can only ever lie on
// the same single card it keeps both taken: only one of them can be in the
// columns at a time, and it lies under that card.
class LodgedCards {
 public:
  using Mask = std::uint64_t;

  explicit LodgedCards(const SearchState& s) : s_(s) {}

  // Looks at the turn of a column's top core card, given `leaving`, the
  // cards of that column lying on its face-down cards above that core card
  // that never go home before the turn (and no Kings), `homeless`, the
  // cards never home before it, `noHolder`, those never a top in a column
  // before it, and `below`, the cards beneath each column card. False when
  // that turn can never come: a card that must leave before it has no
  // holder, or two cards would lie on one holder then. Else taken() holds
  // the holders kept taken at that turn. Certain.
  bool find(Mask leaving, Mask homeless, Mask noHolder, const std::array<Mask, kCardCount>& below);
  void clear() {
    taken_ = 0;
    count_ = 0;
  }

  Mask taken() const { return taken_; }
  // What `card` itself keeps taken: never in its own way.
  Mask takenBy(Card card) const {
    for (int i = 0; i < count_; ++i)
      if (cards_[i] == card) return holders_[i];
    return 0;
  }

 private:
  bool onHolderNow(Card c) const;
  Mask restsOn(Card c, Mask live) const;
  Mask holdersTaken(Mask on, Mask homeless, Mask noHolder) const;
  bool lodge(Card y, Mask holders);

  const SearchState& s_;
  Mask taken_ = 0;
  int count_ = 0;
  static constexpr int kMost = kCardCount / 2;  // well above the face-down cards of a column
  std::array<Card, kMost> cards_;  // read below count_ only
  std::array<Mask, kMost> holders_;
};

}  // namespace klondike::solver::detail
