#include "stock_reach.h"

#include <algorithm>

#include "card_masks.h"
#include "lane_rules.h"

namespace klondike::solver::detail {

// Stock and waste are one list in drawing order, L[0..n): the waste is
// L[0..p), its top L[p-1]. A tap moves the pointer p to min(p + 3, n), a
// tap on the empty stock turns the waste back (p = 0), and playing the top
// takes L[p-1] out of the list, the pointer dropping to p - 1. So a card
// is the top only when the pointer stands just past it.
//
// Say no card before c (at i) ever leaves, nor the card just after it.
// Then c stays at i, and the pointer reaches i + 1 only by taps: playing a
// card after c leaves the pointer past i + 1, the one just after it is
// ruled out, and c is not last of a short group, since that needs every
// card after it gone. Taps from i + 1 back down must be exact steps of
// three, to 0 after a turn-back (so i + 1 is a multiple of three: the
// usual cycle), or to where the pointer stands now (off the usual cycle
// after a card was played from the middle of a group). Those are the cards
// taps reach with no card taken out. So any other card comes round only
// once a card before it leaves (after that the groups shift), or the card
// just after it leaves (which uncovers it in the waste, or makes it the
// last of the list).
//
// A card leaves only from the top, and only onto a holder or home. Taking
// the fixed point over all of this with the relaxation covers every play:
// the first card to come round outside it would need a card to leave that
// the fixed point already lets leave.
std::uint64_t tapTops(const SearchState& s) {
  const int n = s.stockSize();
  if (n == 0) return 0;
  const int pos = s.stockPos();
  std::uint64_t tops = std::uint64_t{1} << s.stockCard(n - 1);
  for (int i = 2; i < n - 1; i += 3) tops |= std::uint64_t{1} << s.stockCard(i);
  if (pos % 3 != 0)
    for (int i = pos - 1; i < n - 1; i += 3) tops |= std::uint64_t{1} << s.stockCard(i);
  return tops;
}

namespace {

// `reached` grown by the cards that come round once those of it in
// `playable` can leave: every card after the first of the list to leave,
// and the one just before it, until no more come. `bitOf` gives a card's
// bit in the sets, `all` holds every card of the list.
template <typename BitOf>
std::uint64_t grown(const SearchState& s, std::uint64_t all, std::uint64_t reached, std::uint64_t playable,
                    BitOf bitOf) {
  for (;;) {
    const std::uint64_t leaving = reached & playable;
    if (leaving == 0) return reached;
    // All but the cards before the one just before the first to leave.
    std::uint64_t before = 0;
    std::uint64_t previous = 0;
    for (int i = 0;; ++i) {
      const std::uint64_t card = bitOf(s.stockCard(i));
      if (card & leaving) break;
      before |= previous;
      previous = card;
    }
    const std::uint64_t more = reached | (all & ~before);
    if (more == reached) return reached;
    reached = more;
  }
}

}  // namespace

void StockReach::findStart() {
  const SearchState& s = s_;
  const std::uint64_t stock = s.stockMask();
  const std::uint64_t start = tapTops(s);
  if (start == stock) return;
  // Mostly a card near the start of the list can leave at once, onto a
  // top of the board or home, and then every card comes round. Worked out
  // on card ids, as the board keeps them: of the stock cards, those with a
  // holder on top of a column, Kings while a column is empty, and the next
  // cards home can leave now.
  const std::uint64_t playable =
      card_masks::withHolder(s.topsMask()) | (s.emptyColumns() != 0 ? card_masks::kKings : 0) | s.nextHomeMask();
  const std::uint64_t reached = grown(s, stock, start, playable, [](Card c) { return std::uint64_t{1} << c; });
  all_ = lanes::fromCards(stock);
  atStart_ = lanes::fromCards(reached);
  limited_ = reached != stock;
}

StockReach::Mask StockReach::growSome(Mask reached, Mask playable) const {
  return grown(s_, all_, reached, playable, [](Card c) { return lanes::laneBit(c); });
}

}  // namespace klondike::solver::detail
