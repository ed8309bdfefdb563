#include "deadlock.h"

#include <array>

namespace klondike::solver::detail {

namespace {

using Mask = std::uint64_t;

constexpr Mask kSuitBits = 0x1FFF;
constexpr Mask kKingBit = 0x1000;
constexpr Mask bit(Card c) { return Mask{1} << c; }
constexpr Mask suitPart(Mask m, int suit) { return m >> (13 * suit) & kSuitBits; }
constexpr Mask atSuit(Mask part, int suit) { return (part & kSuitBits) << (13 * suit); }

// Cards with a holder (one higher, other colour) in `top`; Kings always,
// on the hope that some column empties.
Mask holderInReach(Mask top) {
  const Mask red = suitPart(top, 1) | suitPart(top, 2);
  const Mask black = suitPart(top, 0) | suitPart(top, 3);
  const Mask forBlack = red >> 1 | kKingBit;
  const Mask forRed = black >> 1 | kKingBit;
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

}  // namespace

bool provablyStuck(const SearchState& s) {
  constexpr Mask kAll = (Mask{1} << kCardCount) - 1;
  Mask inColumns = 0;
  Mask faceUp = 0;
  Mask onCard = 0;  // column cards lying on another card
  Mask top = 0;     // can be the top of a column some time
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    for (int i = 0; i < col.size; ++i) inColumns |= bit(col.cards[i]);
    for (int i = col.down; i < col.size; ++i) faceUp |= bit(col.cards[i]);
    for (int i = 1; i < col.size; ++i) onCard |= bit(col.cards[i]);
    if (col.size > 0) top |= bit(col.top());
  }
  Mask home = 0;
  for (int suit = 0; suit < 4; ++suit)
    home |= atSuit((Mask{1} << s.foundation(suit)) - 1, suit);
  // Stock and foundation cards are out of the columns; they can come back
  // onto a holder and go home whenever their suit allows.
  const Mask outside = kAll & ~inColumns;

  // Facts only ever turn true, so this settles within a few rounds.
  for (;;) {
    const Mask before = top;
    const Mask reach = holderInReach(top);
    top |= outside & reach;
    home = homeRuns(home | outside | (top & inColumns));
    // Off the card beneath it: onto another holder, or home once on top.
    const Mask off = onCard & (faceUp | top) & (reach | (top & homeBelow(home)));
    Mask newTop = top;
    for (int j = 0; j < kColumns; ++j) {
      const Column& col = s.column(j);
      for (int i = 1; i < col.size; ++i)
        if (off & bit(col.cards[i])) newTop |= bit(col.cards[i - 1]);
    }
    if (newTop == before) break;
    top = newTop;
  }
  return home != kAll;
}

}  // namespace klondike::solver::detail
