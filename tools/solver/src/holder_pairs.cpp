#include "holder_pairs.h"

#include <algorithm>

#include "card_masks.h"

namespace klondike::solver::detail {

namespace {

using Mask = Relaxation::Mask;

using card_masks::bit;

// The two cards of a colour and rank; clubs 0 and spades 3 are black.
constexpr std::array<Card, 2> pairOf(bool red, int rank) {
  return {makeCard(red ? 1 : 0, rank), makeCard(red ? 2 : 3, rank)};
}

// The other card of c's colour and rank, looked up: the stuck test asks for
// every card lying on a face-down one.
constexpr std::array<Card, kCardCount> kTwin = [] {
  std::array<Card, kCardCount> twin{};
  for (Card c = 0; c < kCardCount; ++c) twin[c] = makeCard(3 - suitOf(c), rankOf(c));
  return twin;
}();

}  // namespace

HolderPairs::HolderPairs(const SearchState& s, const Relaxation& relaxation)
    : s_(s), relaxation_(relaxation), inColumns_(s.columnsMask()) {}

const HolderPairs::Reach& HolderPairs::before(Card c) {
  if (!(known_ & bit(c))) {
    const Relaxation::Reach r = relaxation_.run(c);
    before_[c] = {r.top, r.home};
    known_ |= bit(c);
  }
  return before_[c];
}

// The board keeps each column card's place, the column in the low byte and
// the height above it; a card out of the columns is never above or below
// another.
bool HolderPairs::above(Card x, Card y) const {
  const unsigned px = s_.placeOf(x);
  const unsigned py = s_.placeOf(y);
  return (inColumns_ >> x & inColumns_ >> y & 1) != 0 && ((px ^ py) & 0xFF) == 0 && px > py;
}

// Otherwise the relaxation decides whether the card below it in its suit
// can get home before it moves; that costs a run, so it is asked last.
bool HolderPairs::bound(Card c) {
  if (bound_ & bit(c)) return true;
  // Its suit is home up to it: it can go home the moment it is a top.
  if (!(onDown_ & bit(c)) || s_.foundation(suitOf(c)) >= rankOf(c) - 1) return false;
  // What the plain run found before it moved often answers without a run.
  if (relaxation_.foundWhileFrozen(c).home & bit(c - 1)) return false;
  if (known_ & bit(c)) {
    if (before_[c].home & bit(c - 1)) return false;
  } else {
    // The run may stop once that card gets home; only a run that went to
    // the end is kept for the holders.
    const Relaxation::Reach r = relaxation_.run(c, static_cast<Card>(c - 1));
    if (r.home & bit(c - 1)) return false;
    before_[c] = {r.top, r.home};
    known_ |= bit(c);
  }
  bound_ |= bit(c);
  return true;
}

// Cards in the stock or home, or lying above a card that moves, must leave
// their place first (a card never travels with the run of a lower card):
// put on a card that holds it, or carried along on the one it lies on.
bool HolderPairs::movesFirst(Card h, const Moved& moved, int movers) const {
  if (s_.foundation(suitOf(h)) >= rankOf(h) || s_.inStock(h)) return true;
  for (int k = 0; k < movers; ++k)
    if (above(h, moved[k])) return true;
  return false;
}

// Whether `p` is face up with one of `lower` lying on it now: a run taken
// away from above a card that moves can carry the two together, so `p`
// holds that card then without ever having been a top.
bool HolderPairs::holdsNow(Card p, Mask lower) const {
  if (!(inColumns_ & bit(p))) return false;
  const Column& col = s_.column(s_.columnOf(p));
  const int k = s_.depthOf(p);
  return k >= col.down && k + 1 < col.size && (lower & bit(col.cards[k + 1])) != 0;
}

// When `card` first moves onto a holder, `need` of its holders (one or
// two) are in the columns, each having been a top or holding what lies on
// it now. A holder that had to move first sits on a card that holds it,
// and no card holds two: the same question one rank up, until it asks for
// nothing. `moved` lists cards known to have moved by then, the pair
// first. `top` holds the cards that can have been a top by then.
bool HolderPairs::holdersFit(Card card, int need, Mask top, Moved moved, int movers) const {
  bool red = isRed(card);
  Mask lower = bit(moved[0]) | bit(moved[1]);
  for (int rank = rankOf(card) + 1; need > 0; ++rank) {
    red = !red;
    const std::array<Card, 2> pair = pairOf(red, rank);
    const Mask both = bit(pair[0]) | bit(pair[1]);
    Mask there = top & both;
    for (const Card p : pair)
      if (holdsNow(p, lower)) there |= bit(p);
    // At most two cards: counted without a call (no popcount instruction is assumed).
    const int found = (there != 0) + ((there & (there - 1)) != 0);
    if (found < need) return false;
    lower = both;
    // Kings that move go to empty columns, not onto a card.
    if (rank == 13) return true;
    const bool gone0 = movesFirst(pair[0], moved, movers);
    const bool gone1 = movesFirst(pair[1], moved, movers);
    if (need == 2) {
      // Both are in use, so both moved if they had to.
      need = gone0 + gone1;
      if (gone0) moved[movers++] = pair[0];
      if (gone1) moved[movers++] = pair[1];
    } else {
      need = gone0 && gone1 ? 1 : 0;
    }
  }
  return true;
}

// `second` moves onto a holder while `first` is on the other one, having
// taken it earlier, or having lain above `second` and left first; only one
// holder is needed when `first` got home instead.
bool HolderPairs::orderWorks(Card first, Card second) {
  const Reach& r = before(second);
  return holdersFit(second, (r.home & bit(first)) ? 1 : 2, r.top, {first, second}, 2);
}

bool HolderPairs::lacking() {
  onDown_ = s_.onDownMask();
  // A lower card of its suit beneath it cannot go home first.
  bound_ = s_.aboveLowerMask();
  for (Mask rest = onDown_; rest != 0; rest &= rest - 1) {
    const Card c = static_cast<Card>(__builtin_ctzll(rest));
    const Card twin = kTwin[c];
    // c is in a column; the twin may lie in the same one.
    const unsigned pc = s_.placeOf(c);
    const unsigned pt = s_.placeOf(twin);
    const bool together = (inColumns_ >> twin & 1) != 0 && ((pc ^ pt) & 0xFF) == 0;
    if (together && pt > pc) {
      // The twin leaves first and is on a holder or home when c moves.
      if (!bound(c) || orderWorks(twin, c)) continue;
      return true;
    }
    // Otherwise both must be bound and either may move first. Each pair is
    // looked at once, and only when one of the two is bound for a plain
    // reason: asking the relaxation about both costs more than it finds.
    if (!(onDown_ & bit(twin)) || (together && pc > pt) || twin < c || !(bound_ & (bit(c) | bit(twin)))) continue;
    // One relaxation run at a time, each used as far as it goes: whether a
    // card is bound may be settled by a run cut short, so it is asked first,
    // of the card not bound for a plain reason (the other needs no run to
    // say so), and the run that showed it bound serves its holders next.
    const Card plain = (bound_ & bit(c)) ? c : twin;
    const Card other = plain == c ? twin : c;
    if (!bound(other) || orderWorks(plain, other) || orderWorks(other, plain)) continue;
    return true;
  }
  return false;
}

}  // namespace klondike::solver::detail
