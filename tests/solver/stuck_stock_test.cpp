// Drawing three: stock cards that wait on one another before the buried
// cards turn, and boards whose buried cards lock once a stock card is
// pinned on its holder.

#include <gtest/gtest.h>

#include "board_text.h"
#include "buried_core.h"
#include "deadlock.h"
#include "search_state.h"
#include "stock_before_turn.h"
#include "stock_leavers.h"

namespace klondike::solver::testing {
namespace {

using Mask = std::uint64_t;

// Three stock cards, the only ones that matter here (the rest are home or
// face up in the columns, and which may hold or go home is given).
// Drawing three the taps bring only the last card round: the middle one
// comes round once it leaves, the first once the middle one leaves.
TEST(StockLeavers, CardsWaitingOnEachOtherStayInTheStock) {
  struct Case {
    const char* name;
    std::string stock;  // bottom to top: the reverse of the drawing order
    Mask holders;       // those that may hold a card, in the stock or not
    Mask homeless;
    Mask unreached;
    Mask leaving;
  };
  const std::vector<Case> cases = {
      // The Five's only holder left is the Six before it, which comes
      // round only once the Five has left.
      {"TheFiveWaitsOnTheSix", "QD 5C 6H", cardBits({"KC", "6H"}), cardBits({"5C"}), cardBits({"6H"}), cardBits({"QD"})},
      {"TheFiveHasAHolderOutside", "QD 5C 6H", cardBits({"KC", "6D", "6H"}), cardBits({"5C"}), 0, cardBits({"QD", "5C", "6H"})},
      {"TheFiveGoesHome", "QD 5C 6H", cardBits({"KC", "6H"}), 0, 0, cardBits({"QD", "5C", "6H"})},
      {"NothingLeavesFirst", "QD 5C 6H", cardBits({"6H"}), cardBits({"QD", "5C"}), cardBits({"6H", "5C"}), 0},
      // With the Six after it, the Six comes round and leaves first, onto
      // the Seven of clubs; then the Five comes round and takes it.
      {"TheSixLeavesFirst", "QD 6H 5C", cardBits({"KC", "6H", "7C"}), cardBits({"5C", "6H"}), 0, cardBits({"QD", "6H", "5C"})},
      {"TheSixStaysSoTheFiveNeverComes", "QD 6H 5C", cardBits({"KC", "6H"}), cardBits({"5C", "6H"}), cardBits({"5C"}), cardBits({"QD"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardText t;
    t.columns = {"KC QH JC 10H 9C 8H 7C", "KH QC JH 10C 9H 8C 7H 6C", "KD", "", "", "", ""};
    t.stock = c.stock;
    t.home = {4, 11, 5, 13};
    const Position p = board(t);
    ASSERT_EQ(p.validate(), "");
    detail::SearchState s;
    ASSERT_TRUE(s.load(p, 3));
    const detail::StockBeforeTurn stock(s);
    ASSERT_TRUE(stock.limited());
    const detail::StockLeavers leavers(s, stock, c.holders, c.homeless);
    EXPECT_EQ(leavers.unreached(), c.unreached);
    EXPECT_EQ(leavers.leaving(), c.leaving);
  }
}

// Random deal 980 drawing three, late in its proof. The Seven of hearts,
// last in the stock, goes onto the Eight of spades, where it stays until
// a buried card turns (the Six of hearts and the Eight of clubs are face
// down), so the Eight of spades never leaves the Nine of hearts before
// then, and the face-down cards can never all turn. The face-down cards
// are the same before and after, so the buried-card test has to be asked
// again for the new board all the same.
BoardText deal980Board(const std::string& t5, const std::string& waste) {
  BoardText t;
  t.columns = {"KD", "KC QH", "[6H] 7D 6C 5H 4S 3D", "[AC] [JH] 4D 3S",
               "[KH] [AD] QD JS 10D 9C 8D 7C 6D 5C 4H", t5, "[5D] 2C"};
  t.waste = waste;
  t.home = {0, 0, 3, 2};
  return t;
}

TEST(StuckStock, AStockCardPinnedOnItsHolderIsSeenAtOnce) {
  const Position before = board(deal980Board("[QS] [QC] [8C] [10C] [5S] 9H 8S", "9S JD JC 10H 2D 3C 4C 10S 8H 9D KS 7S 6S 7H"));
  const Position after = board(deal980Board("[QS] [QC] [8C] [10C] [5S] 9H 8S 7H", "9S JD JC 10H 2D 3C 4C 10S 8H 9D KS 7S 6S"));
  ASSERT_EQ(before.validate(), "");
  ASSERT_EQ(after.validate(), "");
  detail::forgetStuckAnswers();
  detail::SearchState s;
  ASSERT_TRUE(s.load(before, 3));
  ASSERT_FALSE(detail::stuckByEveryRule(s));
  EXPECT_FALSE(detail::provablyStuck(s));
  ASSERT_TRUE(s.load(after, 3));
  ASSERT_EQ(s.faceDownMask(), cardBits({"6H", "AC", "JH", "KH", "AD", "QS", "QC", "8C", "10C", "5S", "5D"}));
  EXPECT_TRUE(detail::BuriedCore(s).found());
  EXPECT_TRUE(detail::provablyStuck(s));
}

}  // namespace
}  // namespace klondike::solver::testing
