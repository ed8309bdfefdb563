#include "relaxation.h"

#include <algorithm>

#include "lane_rules.h"

namespace klondike::solver::detail {

namespace {

using Mask = Relaxation::Mask;

using lanes::homeBelow;
using lanes::homeRuns;
using lanes::holderInReach;
using lanes::kCards;
using lanes::kKings;
using lanes::laneBit;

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

Relaxation::Relaxation(const SearchState& s, const StockReach* stock) : s_(s), stockReach_(stock) {
  onFoundation_ = lanes::fromCards(s.homeMask());
  // Stock cards can come out onto a holder and go home whenever their suit
  // allows, once they can come to the top of the waste.
  inStock_ = lanes::fromCards(s.stockMask());
  stockLimited_ = stock != nullptr && stock->limited();
  inColumns_ = kCards & ~inStock_ & ~onFoundation_;
  faceUp_ = inColumns_ & ~lanes::fromCards(s.faceDownMask());
  bottoms_ = lanes::fromCards(s.bottomsMask());
  tops_ = lanes::fromCards(s.topsMask());
  anyEmpty_ = s.emptyColumns() != 0;
}

template <bool kPlain, bool kLimited>
Relaxation::Facts Relaxation::settle(Facts f, Mask stock, Mask movable, Mask until, Facts* kept, Mask* keptStock,
                                     int* keptCount) const {
  const Mask onCard = inColumns_ & ~bottoms_ & movable;  // lying on another card, free to leave it
  const Mask goHome = inColumns_ & movable;
  const Mask floors = bottoms_ & movable;
  Mask top = f.top;
  Mask home = f.home;
  Mask off = f.off;
  bool emptyColumn = f.emptyColumn;
  Mask held = holderInReach(top, false);
  // What comes down from the foundations depends only on which of their
  // cards have a holder, so it is worked out again only when that grows.
  Mask heldHome = 0;
  Mask leaving = ~Mask{0};  // the stock cards found to leave when it last grew
  int rounds = 0;
  for (;;) {
    const Mask topBefore = top;
    const Mask homeBefore = home;
    const bool emptyBefore = emptyColumn;
    const Mask reach = held | (emptyColumn ? kKings : 0);
    const Mask stockBefore = stock;
    if constexpr (kLimited) {
      // More stock cards come round only once more of them can leave.
      const Mask playable = reach | homeBelow(home);
      if ((stock & playable) != leaving) {
        stock = stockReach_->grow(stock, playable);
        leaving = stock & playable;
      }
    }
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
      const int slot = std::min(rounds, kKeptRounds - 1);
      kept[slot] = {top, home, off, emptyColumn};
      if constexpr (kLimited) keptStock[slot] = stock;
      ++rounds;
      // Everything can get home: the plain run has its answer.
      if (home == kCards) break;
    } else {
      // Home only grows: once `until` is there, it stays.
      if (home & until) break;
    }
    if (top == topBefore && home == homeBefore && emptyColumn == emptyBefore && (!kLimited || stock == stockBefore))
      break;
  }
  if constexpr (kPlain) *keptCount = std::min(rounds, kKeptRounds);
  return {top, home, off, emptyColumn};
}

bool Relaxation::allGetHome() {
  kept_ = 0;
  if (stockLimited_) return allGetHomeAsDrawn();
  const Facts start{tops_, onFoundation_, 0, anyEmpty_};
  return settle<true, false>(start, inStock_, kCards, 0, rounds_.data(), nullptr, &kept_).home == kCards;
}

// Kept apart so that the usual run stays as lean as it was.
bool Relaxation::allGetHomeAsDrawn() {
  const Facts start{tops_, onFoundation_, 0, anyEmpty_};
  return settle<true, true>(start, stockReach_->atStart(), kCards, 0, rounds_.data(), keptStock_.data(), &kept_).home ==
         kCards;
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

Relaxation::Reach Relaxation::run(Card frozen, Card until) const {
  Facts start{tops_, onFoundation_, 0, anyEmpty_};
  Mask stock = stockLimited_ ? stockReach_->atStart() : inStock_;
  Mask movable = kCards;
  if (frozen != kNoCard) {
    if (const Facts* seed = lastBefore(frozen)) {
      start = *seed;
      if (stockLimited_) stock = keptStock_[seed - rounds_.data()];
    }
    movable &= ~laneBit(frozen);
  }
  const Mask stop = until != kNoCard ? laneBit(until) : 0;
  const Facts f = stockLimited_ ? settle<false, true>(start, stock, movable, stop, nullptr, nullptr, nullptr)
                                : settle<false, false>(start, stock, movable, stop, nullptr, nullptr, nullptr);
  return {lanes::toCards(f.top), lanes::toCards(f.home)};
}

Relaxation::Reach Relaxation::foundWhileFrozen(Card frozen) const {
  const Facts* seed = lastBefore(frozen);
  if (seed == nullptr) return {lanes::toCards(tops_), lanes::toCards(onFoundation_)};
  return {lanes::toCards(seed->top), lanes::toCards(seed->home)};
}

}  // namespace klondike::solver::detail
