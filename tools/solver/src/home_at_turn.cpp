#include "home_at_turn.h"

#include "card_holders.h"
#include "lower_of_suit.h"

namespace klondike::solver::detail {

// Why a true answer is certain. Let t be the first turn, and suppose z goes
// home at some time T, T at most t. Every lower card of its suit that is not
// home now goes home before T, and z itself is a top at T: with the cards
// not home now among them, call these the needed cards. A needed card that
// never goes home before t rules this out at once. A needed card x goes
// home at a time T(x) at most T; the higher the card, the later.
//  - Two cards p and q of one colour and rank, neither ever home before
//    t, share their two holders. Say q lies on one of them now and p is in
//    the stock. From the moment p reaches a column it lies on a holder (it
//    is no King), and q always lies on one (where it lies now, or on one it
//    moved to: it never goes home, and nothing goes back to the stock), so
//    both holders have a card on them from then until t: neither is a top
//    nor home then. When a needed card x is one of them, p is still in the
//    stock at T(x), holding nothing, and so at every moment before T(x).
//  - A needed card x with a card y on it now sheds y at some moment m before
//    T(x): x is in a column then and y moves off it heading a run. When y
//    never goes home before t and is no King, it goes onto another holder
//    h, a top in a column then, and not one kept in the stock at m by x or
//    by a higher needed card. With no holder left but x, y never leaves.
//    With one, h and x lie in columns at m, each on a card that can hold it
//    (or where it lies now, when that is such a card; a King, or a card
//    lying anywhere else now, may still be where it is). A card holds one
//    card at a time, so when both can lie on one card only, and it is the
//    same, or either has none, x is not home at T(x), nor z at T.

namespace {

using Mask = HomeAtTurn::Mask;

constexpr Mask bit(Card c) { return Mask{1} << c; }
constexpr bool single(Mask m) { return m != 0 && (m & (m - 1)) == 0; }

constexpr Mask kAnywhere = ~Mask{0};

}  // namespace

HomeAtTurn::HomeAtTurn(const SearchState& s) : s_(s) {
  onTop_.fill(kNoCard);
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    for (int k = 0; k < col.size; ++k) {
      const Card c = col.cards[k];
      columnCards_ |= bit(c);
      if (k == 0) continue;
      onTop_[col.cards[k - 1]] = c;
      beneath_[c] = col.cards[k - 1];
      if (kHolders[c] & bit(col.cards[k - 1])) onHolder_ |= bit(c);
    }
  }
}

// The cards c can lie on while it is in a column at that moment, holders in
// `excluded` left out; kAnywhere when it may lie elsewhere.
Mask HomeAtTurn::restingOn(Card c, Mask excluded) const {
  if (rankOf(c) == 13) return kAnywhere;
  if (!(columnCards_ & bit(c))) return kHolders[c] & ~excluded;
  if (!(onHolder_ & bit(c))) return kAnywhere;
  return (kHolders[c] & ~excluded) | bit(beneath_[c]);
}

bool HomeAtTurn::ruledOut(Card z, Mask homeless, Mask noHolder) const {
  const Mask needed = (kLowerOfSuit[z] | bit(z)) & ~s_.homeMask();
  if (needed & homeless & ~bit(z)) return true;
  Mask excluded = noHolder;
  // From the highest needed card down: what a card keeps in the stock
  // holds for the lower ones too.
  for (int rank = rankOf(z); rank >= 1; --rank) {
    const Card x = makeCard(suitOf(z), rank);
    if (!(needed & bit(x))) break;
    if (rank > 1) {
      const int other = isRed(x) ? 0 : 1;  // the two cards x can hold
      const Card p = makeCard(other, rank - 1);
      const Card q = makeCard(3 - other, rank - 1);
      if ((homeless & bit(p)) && (homeless & bit(q))) {
        if ((s_.stockMask() & bit(p)) && (onHolder_ & bit(q))) excluded |= bit(p);
        if ((s_.stockMask() & bit(q)) && (onHolder_ & bit(p))) excluded |= bit(q);
      }
    }
    const Card y = onTop_[x];
    if (!(columnCards_ & bit(x)) || y == kNoCard || rankOf(y) == 13 || !(homeless & bit(y))) continue;
    const Mask options = kHolders[y] & ~bit(x) & ~excluded;
    if (options == 0) return true;
    if (!single(options)) continue;
    const Mask underX = restingOn(x, excluded);
    const Mask underH = restingOn(static_cast<Card>(__builtin_ctzll(options)), excluded);
    if (underX == 0 || underH == 0 || (single(underX) && underX == underH)) return true;
  }
  return false;
}

}  // namespace klondike::solver::detail
