#include "home_at_turn.h"

#include <array>

#include "card_holders.h"
#include "card_masks.h"
#include "lower_of_suit.h"

namespace klondike::solver::detail {

// Why a true answer is certain. Let t be the first turn, and suppose z goes
// home at a time T, at most t. Just before T, z is a top and every lower
// card of its suit is home. Call z, and those lower cards not home now, the
// needed cards: none of them is covered just before T. A needed card below
// z that never goes home before t rules this out at once.
//  - Two cards p and q of one colour and rank, neither ever home before
//    t, share their two holders. Say q lies on one of them now and p is in
//    the stock. From the moment p reaches a column it lies on a holder (it
//    is no King), and q always lies on one (where it lies now, or on one it
//    moved to: it never goes home, and nothing goes back to the stock), so
//    both holders have a card on them from then until t. When a needed card
//    is one of them, p is still in the stock just before T, holding
//    nothing, and so at every moment before.
//  - A needed card x with a card y on it now has shed y by then: at some
//    moment m before T, x is in a column and y moves off it heading a run.
//    When y never goes home before t and is no King, it goes onto another
//    holder h, a top in a column then, and not one kept in the stock. With
//    no holder left but x, y never leaves. With one, h and x lie in columns
//    at m, each on a card that can hold it (or where it lies now, when that
//    is such a card; a King, or a card lying anywhere else now, may still be
//    where it is). A card holds one card at a time, so when both can lie on
//    one card only, and it is the same, or either has none, x is not clear
//    of y by T, and z does not go home then. And h is a top at m: a card
//    w lying on h now, no King and never home before t, has left it by
//    then for another holder that is a top then. When x is the only one
//    left, w never leaves: x has y on it until m.

namespace {

using Mask = HomeAtTurn::Mask;

using card_masks::bit;
using card_masks::single;

// The cards both of whose cards to hold (one rank lower, other colour)
// are in m. Aces hold nothing, so they are never among them.
constexpr Mask holdingBoth(Mask m) {
  constexpr Mask kLane = 0x1FFF;
  const Mask black = m & kLane & (m >> 39);  // clubs and spades
  const Mask red = (m >> 13) & kLane & (m >> 26);  // diamonds and hearts
  const Mask forRed = black << 1 & kLane;
  const Mask forBlack = red << 1 & kLane;
  return forBlack | forRed << 13 | forRed << 26 | forBlack << 39;
}

static_assert(holdingBoth(Mask{1} << 4 | Mask{1} << 43) == (Mask{1} << 18 | Mask{1} << 31));
static_assert(holdingBoth(Mask{1} << 4 | Mask{1} << 44) == 0);

constexpr Mask kKings = bit(12) | bit(25) | bit(38) | bit(51);
constexpr bool isKing(Card c) { return (kKings >> c & 1) != 0; }

// The two cards each card can hold, black first (none for an Ace): looked
// up rather than worked out by dividing by 13 for every card asked.
constexpr std::array<std::array<Card, 2>, kCardCount> kHeld = [] {
  std::array<std::array<Card, 2>, kCardCount> held{};
  for (Card x = 0; x < kCardCount; ++x) {
    if (rankOf(x) == 1) continue;
    const int other = isRed(x) ? 0 : 1;
    held[x] = {makeCard(other, rankOf(x) - 1), makeCard(3 - other, rankOf(x) - 1)};
  }
  return held;
}();

constexpr Mask kAnywhere = ~Mask{0};
constexpr Mask kAllCards = (Mask{1} << kCardCount) - 1;

}  // namespace

HomeAtTurn::HomeAtTurn(const SearchState& s) : s_(s), columnCards_(kAllCards & ~s.stockMask() & ~s.homeMask()) {}

Card HomeAtTurn::cardOn(Card c) const {
  const Column& col = s_.column(s_.columnOf(c));
  const int k = s_.depthOf(c) + 1;
  return k < col.size ? col.cards[k] : kNoCard;
}

// Whether the column card lies on a card that can hold it.
bool HomeAtTurn::onHolder(Card c) const {
  const int k = s_.depthOf(c);
  return k > 0 && (kHolders[c] & bit(s_.column(s_.columnOf(c)).cards[k - 1]));
}

// The cards c can lie on while it is in a column at that moment, holders in
// `excluded` left out; kAnywhere when it may lie elsewhere.
Mask HomeAtTurn::restingOn(Card c, Mask excluded) const {
  if (isKing(c)) return kAnywhere;
  if (!(columnCards_ & bit(c))) return kHolders[c] & ~excluded;
  if (!onHolder(c)) return kAnywhere;
  return (kHolders[c] & ~excluded) | bit(s_.column(s_.columnOf(c)).cards[s_.depthOf(c) - 1]);
}

// Whether the card lying on h now can leave h only for x, which keeps y
// on it until y leaves for h: the two wait on each other.
bool HomeAtTurn::waitsOn(Card h, Card x, Mask homeless, Mask excluded) const {
  if (!(columnCards_ & bit(h))) return false;
  const Card z = cardOn(h);
  if (z == kNoCard || rankOf(z) == 13 || !(homeless & bit(z))) return false;
  return (kHolders[z] & ~bit(h) & ~excluded & ~bit(x)) == 0;
}

bool HomeAtTurn::ruledOut(Card z, Mask homeless, Mask noHolder) const {
  const Mask needed = (kLowerOfSuit[z] | bit(z)) & ~s_.homeMask();
  if (needed & homeless & ~bit(z)) return true;
  Mask excluded = noHolder;
  for (Mask m = needed & holdingBoth(homeless); m != 0; m &= m - 1) {
    const Card x = static_cast<Card>(__builtin_ctzll(m));
    const Card p = kHeld[x][0];  // the two cards x can hold
    const Card q = kHeld[x][1];
    const Mask stock = s_.stockMask();
    if ((stock & bit(p)) && (columnCards_ & bit(q)) && onHolder(q)) excluded |= bit(p);
    if ((stock & bit(q)) && (columnCards_ & bit(p)) && onHolder(p)) excluded |= bit(q);
  }
  for (Mask m = needed & columnCards_; m != 0; m &= m - 1) {
    const Card x = static_cast<Card>(__builtin_ctzll(m));
    const Card y = cardOn(x);
    if (y == kNoCard || isKing(y) || !(homeless & bit(y))) continue;
    const Mask options = kHolders[y] & ~bit(x) & ~excluded;
    if (options == 0) return true;
    if (!single(options)) continue;
    const Card h = static_cast<Card>(__builtin_ctzll(options));
    const Mask underX = restingOn(x, excluded);
    const Mask underH = restingOn(h, excluded);
    if (underX == 0 || underH == 0 || (single(underX) && underX == underH)) return true;
    if (waitsOn(h, x, homeless, excluded)) return true;
  }
  return false;
}

}  // namespace klondike::solver::detail
