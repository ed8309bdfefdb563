// Face-down cards of one column that never turn, and a card kept from home
// by a stock card that could only come onto it for good.

#include <gtest/gtest.h>

#include "buried_core.h"
#include "card_masks.h"
#include "column_cores.h"
#include "kept_in_stock.h"
#include "board_text.h"
#include "klondike_solver/random_deal.h"
#include "search_state.h"
#include "stock_before_turn.h"

namespace klondike::solver::testing {
namespace {

using Mask = std::uint64_t;

Mask cards(std::initializer_list<const char*> names) {
  Mask m = 0;
  for (const char* n : names) m |= Mask{1} << card(n);
  return m;
}

// Random deal 309. The last column is [7S] [AD] [5C] [3H] [6D] [5S] 5H, and
// the stock opens with the Ace of spades just under the Four of hearts.
// With the Three of hearts, the Five of clubs and the Seven of spades down
// there, the Four of hearts (and the Four of diamonds) can leave the stock
// only onto the Five of spades, so the Ace of spades stays in the stock
// unless the Five is covered for good: the Five never goes home, and leaves
// the Six of diamonds only onto the Six of hearts, which can lie only on the
// Seven of clubs and stays there. Then the Six of diamonds, whose Ace and
// other black Seven lie beneath it, has nowhere to go.
detail::SearchState deal309(int draw) {
  detail::SearchState s;
  EXPECT_TRUE(s.load(*Position::fromDeal(randomDeal(309)), draw));
  return s;
}

TEST(KeptFromHomeByStock, AStockCardThatOnlyFitsOnTheCardKeepsItsAceOut) {
  const detail::SearchState s = deal309(3);
  const detail::StockBeforeTurn stock(s);
  ASSERT_TRUE(stock.limited());
  const Mask buried = cards({"7S", "AD", "5C", "3H", "6D"});
  const Mask homeless = detail::card_masks::aboveLowest(buried);
  struct Case {
    const char* what;
    Mask holders;
    Mask homeless;
    bool kept;
  };
  const Case cases[] = {
      {"both red Fours fit only the Five", ~buried, homeless, true},
      {"the Four of hearts may go home", ~buried, homeless & ~cards({"4H"}), false},
      {"the Four of hearts may move on to the Five of clubs", ~buried | cards({"5C"}), homeless, false},
      {"the Five holds nothing anyway", ~buried & ~cards({"5S"}), homeless, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::keptFromHomeByStock(s, stock, card("5S"), c.holders, c.homeless), c.kept) << c.what;
  // The Four of clubs, which the Five of hearts could hold, may go home:
  // nothing is learnt.
  EXPECT_FALSE(detail::keptFromHomeByStock(s, stock, card("5H"), ~buried, homeless));
}

TEST(ColumnCores, TurnsOfOneColumnKeepWhatTheyPin) {
  // Drawing three only the last column's core alone sees it: with every
  // column in the core, the turn of the Six of diamonds competes with
  // another column's and pins nothing. Drawing one the Ace of spades comes round and the deal is won,
  // so nothing may be found.
  const detail::SearchState three = deal309(3);
  EXPECT_FALSE(detail::BuriedCore(three).found());
  EXPECT_TRUE(detail::ColumnCores(three).found());
  const detail::SearchState one = deal309(1);
  EXPECT_FALSE(detail::ColumnCores(one).found());
}

}  // namespace
}  // namespace klondike::solver::testing
