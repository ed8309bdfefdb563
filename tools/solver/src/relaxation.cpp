#include "relaxation.h"

namespace klondike::solver::detail {

namespace {

using Mask = Relaxation::Mask;

using lanes::kAces;
using lanes::kCards;
using lanes::kKings;
using lanes::laneBit;

// Clubs 0 and spades 3 are black, diamonds 1 and hearts 2 red: each lane
// gets the two lanes of the other colour.
constexpr Mask otherColour(Mask m) {
  const Mask swapped = (m >> 16 & 0x0000'FFFF'0000'FFFF) | (m << 16 & 0xFFFF'0000'FFFF'0000);
  return swapped | (m << 32 | m >> 32);
}

// Cards with a holder (one higher, other colour) in `top`; Kings once some
// column can be empty.
constexpr Mask holderInReach(Mask top, bool emptyColumn) {
  return (otherColour(top) >> 1 & kCards) | (emptyColumn ? kKings : 0);
}

// Per suit, the unbroken run from the Ace upwards.
constexpr Mask homeRuns(Mask eligible) { return (eligible ^ (eligible + kAces)) >> 1 & kCards; }

// Cards whose next lower card of the suit is home (or that are Aces).
constexpr Mask homeBelow(Mask home) { return (home << 1 | kAces) & kCards; }

// Per suit, every card at or below the highest card in `m`. Each shift is
// masked to the bits it can fill from its own lane.
constexpr Mask fillDown(Mask m) {
  m |= m >> 1 & 0x0FFF'0FFF'0FFF'0FFF;
  m |= m >> 2 & 0x07FF'07FF'07FF'07FF;
  m |= m >> 4 & 0x01FF'01FF'01FF'01FF;
  m |= m >> 8 & 0x001F'001F'001F'001F;
  return m;
}

// Foundation cards that can come back down: each needs a holder, and only
// after every card above it on the foundation has come down first.
constexpr Mask comeDown(Mask onFoundation, Mask reach) { return onFoundation & ~fillDown(onFoundation & ~reach); }

}  // namespace

Relaxation::Relaxation(const SearchState& s) : s_(s) {
  onFoundation_ = lanes::fromCards(s.homeMask());
  // Stock cards can come out onto a holder and go home whenever their suit
  // allows (optimistic with three a tap, where some may be out of reach).
  inStock_ = lanes::fromCards(s.stockMask());
  inColumns_ = kCards & ~inStock_ & ~onFoundation_;
  faceUp_ = inColumns_ & ~lanes::fromCards(s.faceDownMask());
  bottoms_ = lanes::fromCards(s.bottomsMask());
  tops_ = lanes::fromCards(s.topsMask());
  anyEmpty_ = s.emptyColumns() != 0;
}

Relaxation::Reach Relaxation::run(Card frozen) const {
  const Mask movable = frozen == kNoCard ? kCards : kCards & ~laneBit(frozen);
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
    const Mask leavesOnTop = onCard & (reach | homeNext) & movable;
    const Mask nowOff = (faceUp_ | top) & leavesOnTop & (reach | top);
    Mask fresh = nowOff & ~off;
    off |= nowOff;
    // A card uncovered that can leave at once uncovers the next in the same
    // round: a column of face-down cards then takes one round, not one each.
    // The rules only ever add facts, so the order they are applied in never
    // changes where they settle. Cards uncovered together are looked up
    // together, so those lookups never wait on each other.
    while (fresh != 0) {
      Mask under = 0;
      for (Mask m = fresh; m != 0; m &= m - 1) under |= s_.beneath(__builtin_ctzll(m));
      top |= under;
      fresh = under & leavesOnTop & ~off;
      off |= fresh;
    }
    // A column empties when its floor card leaves, which for a King means
    // going home (moving it to another empty column gains nothing).
    emptyColumn = emptyColumn ||
                  (bottoms_ & movable & (faceUp_ | top) & (holderInReach(top, false) | (top & homeNext))) != 0;
    // Everything can get home: the plain run has its answer.
    if (frozen == kNoCard && home == kCards) break;
    if (top == topBefore && home == homeBefore && emptyColumn == emptyBefore) break;
  }
  return {lanes::toCards(top), lanes::toCards(home)};
}

}  // namespace klondike::solver::detail
