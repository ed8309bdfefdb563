// Cards that cannot go home by the first turn of a buried set, because the
// cards under them in suit cannot shed what lies on them in time.

#include <gtest/gtest.h>

#include "board_text.h"
#include "buried_core.h"
#include "home_at_turn.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

using Mask = detail::HomeAtTurn::Mask;

Mask cards(std::initializer_list<const char*> names) {
  Mask m = 0;
  for (const char* n : names) m |= Mask{1} << card(n);
  return m;
}

Mask suitFrom(const char* lowest) {
  const Card c = card(lowest);
  Mask m = 0;
  for (int r = rankOf(c); r <= 13; ++r) m |= Mask{1} << makeCard(suitOf(c), r);
  return m;
}

// From random deal 216 drawing one, once its loose cards are sorted out.
// The Ace of diamonds and the Four of hearts lie buried, so no diamond, and
// no heart from the Five up, goes home. For the Nine of clubs to go home the
// Seven of clubs must shed the Six of hearts onto the Seven of spades from
// the stock, and the Eights left for those two are red: the Eight of hearts
// lies on the Nine of spades, so the Eight of diamonds, once out, keeps the
// Nine of clubs covered. Both Sevens would need the Eight of hearts at once.
BoardText redEightsBoard() {
  BoardText t;
  t.columns = {"KH QC JH",
               "KS",
               "KC QH JC 10H 9S 8H 7C 6H 5S 4D 3S 2D",
               "[10S] 8S",
               "",
               "[AD] [4H] QS JD 10C 9D 8C 7D 6S 5D 4S",
               "[QD] [KD] [3D] [9H] [JS] 9C"};
  t.stock = "7S 8D";
  t.waste = "5H 10D 7H 6D";
  t.home = {6, 0, 3, 2};
  return t;
}

const Mask kDiamondsAndHighHearts = suitFrom("AD") | suitFrom("5H");

TEST(HomeAtTurn, LowerCardsThatCannotShedTheirCardsKeepACardFromHome) {
  const Position p = board(redEightsBoard());
  ASSERT_EQ(p.validate(), "");
  detail::SearchState s;
  ASSERT_TRUE(s.load(p, 1));
  const detail::HomeAtTurn home(s);
  const Mask buried = cards({"AD", "4H", "QD", "KD", "3D", "9H", "10S", "JS"});
  struct Case {
    const char* card;
    Mask homeless;
    Mask noHolder;
    bool ruledOut;
  };
  const Case cases[] = {
      // Both Sevens need the Eight of hearts.
      {"9C", kDiamondsAndHighHearts, buried, true},
      // The Eight of diamonds may go home, so it need not stay in the stock.
      {"9C", kDiamondsAndHighHearts & ~cards({"8D"}), buried, false},
      // The Seven alone does not keep the Eight of diamonds out: the Nine of
      // clubs above it may be covered for good.
      {"7C", kDiamondsAndHighHearts, buried, false},
      // A needed card that never goes home.
      {"9C", kDiamondsAndHighHearts | cards({"8C"}), buried, true},
      // The Two of diamonds can leave the Three of spades only for the Three
      // of clubs, and with the Four of hearts buried both need the Four of
      // diamonds.
      {"QS", kDiamondsAndHighHearts & ~cards({"6D", "7H"}), buried, true},
      // The Five of diamonds leaving the Six of spades for the Six of clubs:
      // both need the Seven of diamonds, the Seven of hearts staying in the
      // waste while the Eight of spades has to go home.
      {"QS", kDiamondsAndHighHearts & ~cards({"6D"}), buried & ~cards({"4H"}), true},
      // With the Seven of hearts able to go home it may hold the Six of
      // clubs, and the Two of diamonds may wait on the Four of hearts (the
      // Jack of hearts may go home too: otherwise it would never leave the
      // Queen of clubs the Jack of diamonds needs to leave the Queen).
      {"QS", kDiamondsAndHighHearts & ~cards({"6D", "7H", "JH"}), buried & ~cards({"4H"}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(home.ruledOut(card(c.card), c.homeless, c.noHolder), c.ruledOut) << c.card;
}

TEST(HomeAtTurn, BuriedCardsBehindTheRedEightsNeverTurn) {
  const Position p = board(redEightsBoard());
  detail::SearchState s;
  ASSERT_TRUE(s.load(p, 1));
  EXPECT_TRUE(detail::BuriedCore(s).found());
}

}  // namespace
}  // namespace klondike::solver::testing
