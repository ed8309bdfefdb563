#include "relaxation.h"

#include <algorithm>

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

Relaxation::Relaxation(const SearchState& s, bool stockAsDrawn) : s_(s), stockReach_(s) {
  onFoundation_ = lanes::fromCards(s.homeMask());
  // Stock cards can come out onto a holder and go home whenever their suit
  // allows, once they can come to the top of the waste.
  inStock_ = lanes::fromCards(s.stockMask());
  stockLimited_ = stockAsDrawn && stockReach_.limited();
  inColumns_ = kCards & ~inStock_ & ~onFoundation_;
  faceUp_ = inColumns_ & ~lanes::fromCards(s.faceDownMask());
  bottoms_ = lanes::fromCards(s.bottomsMask());
  tops_ = lanes::fromCards(s.topsMask());
  anyEmpty_ = s.emptyColumns() != 0;
}

template <bool kPlain>
Relaxation::Facts Relaxation::settle(Facts f, Mask movable, Facts* kept, int* keptCount) const {
  const Mask onCard = inColumns_ & ~bottoms_ & movable;  // lying on another card, free to leave it
  const Mask goHome = inColumns_ & movable;
  const Mask floors = bottoms_ & movable;
  Mask top = f.top;
  Mask home = f.home;
  Mask off = f.off;
  bool emptyColumn = f.emptyColumn;
  Mask stock = f.stock;
  Mask held = holderInReach(top, false);
  // What comes down from the foundations depends only on which of their
  // cards have a holder, so it is worked out again only when that grows.
  Mask heldHome = 0;
  int rounds = 0;
  for (;;) {
    const Mask topBefore = top;
    const Mask homeBefore = home;
    const bool emptyBefore = emptyColumn;
    const Mask reach = held | (emptyColumn ? kKings : 0);
    const Mask stockBefore = stock;
    if (stockLimited_) stock = stockReach_.grow(stock, reach | homeBelow(home));
    top |= stock & reach;
    if ((onFoundation_ & reach) != heldHome) {
      heldHome = onFoundation_ & reach;
      top |= comeDown(onFoundation_, heldHome);
    }
    Mask homeNext;
    for (;;) {
      home = homeRuns(home | stock | (top & goHome));
      homeNext = homeBelow(home);
      // Off the card beneath it: onto another holder, or home once on top.
      const Mask leavesOnTop = onCard & (reach | homeNext);
      Mask fresh = (faceUp_ | top) & leavesOnTop & (reach | top) & ~off;
      if (fresh == 0) break;
      off |= fresh;
      // A card uncovered that can leave at once uncovers the next in the
      // same round: a column of face-down cards then takes one round, not
      // one each. Cards uncovered together are looked up together, so
      // those lookups never wait on each other.
      const Mask topEarlier = top;
      while (fresh != 0) {
        Mask under = 0;
        for (Mask m = fresh; m != 0; m &= m - 1) under |= s_.beneath(__builtin_ctzll(m));
        top |= under;
        fresh = under & leavesOnTop & ~off;
        off |= fresh;
      }
      // A card uncovered that can go home next lets the suit climb at once.
      if ((top & ~topEarlier & goHome & homeNext) == 0) break;
    }
    held = holderInReach(top, false);
    // A column empties when its floor card leaves, which for a King means
    // going home (moving it to another empty column gains nothing).
    emptyColumn = emptyColumn || (floors & (faceUp_ | top) & (held | (top & homeNext))) != 0;
    if constexpr (kPlain) {
      // Past the last slot later rounds overwrite it: any one of them is a
      // fair start for a frozen run.
      kept[std::min(rounds, kKeptRounds - 1)] = {top, home, off, emptyColumn, stock};
      ++rounds;
      // Everything can get home: the plain run has its answer.
      if (home == kCards) break;
    }
    if (top == topBefore && home == homeBefore && emptyColumn == emptyBefore && stock == stockBefore) break;
  }
  if constexpr (kPlain) *keptCount = std::min(rounds, kKeptRounds);
  return {top, home, off, emptyColumn, stock};
}

Relaxation::Facts Relaxation::startFacts() const {
  return {tops_, onFoundation_, 0, anyEmpty_, stockLimited_ ? stockReach_.atStart() : inStock_};
}

bool Relaxation::allGetHome() {
  kept_ = 0;
  return settle<true>(startFacts(), kCards, rounds_.data(), &kept_).home == kCards;
}

const Relaxation::Facts* Relaxation::lastBefore(Card frozen) const {
  // A floor card leaving empties its column, which the rounds do not note
  // card by card. Any other column card that goes home gets off its card
  // in the same round, and stock cards go home frozen or not.
  const Mask b = laneBit(frozen);
  if (bottoms_ & b) return nullptr;
  for (int r = kept_ - 1; r >= 0; --r)
    if ((rounds_[r].off & b) == 0) return &rounds_[r];
  return nullptr;
}

Relaxation::Reach Relaxation::run(Card frozen) const {
  Facts start = startFacts();
  if (frozen == kNoCard) {
    const Facts f = settle<false>(start, kCards, nullptr, nullptr);
    return {lanes::toCards(f.top), lanes::toCards(f.home)};
  }
  if (const Facts* seed = lastBefore(frozen)) start = *seed;
  const Facts f = settle<false>(start, kCards & ~laneBit(frozen), nullptr, nullptr);
  return {lanes::toCards(f.top), lanes::toCards(f.home)};
}

Relaxation::Reach Relaxation::foundWhileFrozen(Card frozen) const {
  const Facts* seed = lastBefore(frozen);
  if (seed == nullptr) return {lanes::toCards(tops_), lanes::toCards(onFoundation_)};
  return {lanes::toCards(seed->top), lanes::toCards(seed->home)};
}

}  // namespace klondike::solver::detail
