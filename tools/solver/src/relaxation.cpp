#include "relaxation.h"

namespace klondike::solver::detail {

namespace {

using Mask = Relaxation::Mask;

constexpr Mask kAll = (Mask{1} << kCardCount) - 1;
constexpr Mask kSuitBits = 0x1FFF;
constexpr Mask kKingBit = 0x1000;
constexpr Mask bit(Card c) { return Mask{1} << c; }
constexpr Mask suitPart(Mask m, int suit) { return m >> (13 * suit) & kSuitBits; }
constexpr Mask atSuit(Mask part, int suit) { return (part & kSuitBits) << (13 * suit); }

// Cards with a holder (one higher, other colour) in `top`; Kings once some
// column can be empty.
Mask holderInReach(Mask top, bool emptyColumn) {
  const Mask king = emptyColumn ? kKingBit : 0;
  const Mask red = suitPart(top, 1) | suitPart(top, 2);
  const Mask black = suitPart(top, 0) | suitPart(top, 3);
  const Mask forBlack = red >> 1 | king;
  const Mask forRed = black >> 1 | king;
  return atSuit(forBlack, 0) | atSuit(forRed, 1) | atSuit(forRed, 2) | atSuit(forBlack, 3);
}

// Per suit, the unbroken run from the Ace upwards.
Mask homeRuns(Mask eligible) {
  Mask home = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const Mask e = suitPart(eligible, suit);
    home |= atSuit((e ^ (e + 1)) >> 1, suit);
  }
  return home;
}

// Cards whose next lower card of the suit is home (or that are Aces).
Mask homeBelow(Mask home) {
  Mask m = 0;
  for (int suit = 0; suit < 4; ++suit) m |= atSuit(suitPart(home, suit) << 1 | 1, suit);
  return m;
}

// Foundation cards that can come back down: each needs a holder, and only
// after every card above it on the foundation has come down first.
Mask comeDown(Mask onFoundation, Mask reach) {
  Mask m = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const Mask pile = suitPart(onFoundation, suit);
    const Mask gap = pile & ~suitPart(reach, suit);
    if (gap == 0) {
      m |= atSuit(pile, suit);
    } else {
      const int highest = 63 - __builtin_clzll(gap);
      m |= atSuit(pile & ~((Mask{2} << highest) - 1), suit);
    }
  }
  return m;
}

}  // namespace

Relaxation::Relaxation(const SearchState& s) : s_(s) {
  for (int suit = 0; suit < 4; ++suit) onFoundation_ |= atSuit((Mask{1} << s.foundation(suit)) - 1, suit);
  // Stock cards can come out onto a holder and go home whenever their suit
  // allows (optimistic with three a tap, where some may be out of reach).
  inStock_ = s.stockMask();
  inColumns_ = kAll & ~inStock_ & ~onFoundation_;
  faceUp_ = inColumns_ & ~s.faceDownMask();
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    if (col.size == 0) {
      anyEmpty_ = true;
      continue;
    }
    bottoms_ |= bit(col.cards[0]);
    tops_ |= bit(col.top());
  }
}

Relaxation::Reach Relaxation::run(Card frozen) const {
  const Mask movable = frozen == kNoCard ? kAll : kAll & ~bit(frozen);
  const Mask onCard = inColumns_ & ~bottoms_;  // lying on another card
  Mask top = tops_;
  Mask home = onFoundation_;
  // Facts only ever turn true, so this settles within a few rounds; each
  // card that gets off uncovers the card beneath it once.
  Mask off = 0;
  bool emptyColumn = anyEmpty_;
  for (;;) {
    const Mask topBefore = top;
    const Mask homeBefore = home;
    const bool emptyBefore = emptyColumn;
    const Mask reach = holderInReach(top, emptyColumn);
    top |= (inStock_ & reach) | comeDown(onFoundation_, reach);
    home = homeRuns(home | inStock_ | (top & inColumns_ & movable));
    const Mask homeNext = homeBelow(home);
    // Off the card beneath it: onto another holder, or home once on top.
    const Mask nowOff = onCard & (faceUp_ | top) & (reach | (top & homeNext)) & movable;
    for (Mask fresh = nowOff & ~off; fresh != 0; fresh &= fresh - 1)
      top |= bit(s_.below(static_cast<Card>(__builtin_ctzll(fresh))));
    off = nowOff;
    // A column empties when its floor card leaves, which for a King means
    // going home (moving it to another empty column gains nothing).
    emptyColumn = emptyColumn ||
                  (bottoms_ & movable & (faceUp_ | top) & (holderInReach(top, false) | (top & homeNext))) != 0;
    if (top == topBefore && home == homeBefore && emptyColumn == emptyBefore) break;
  }
  return {top, home};
}

}  // namespace klondike::solver::detail
