/*
 * Checks the text forms of cards, deals and moves, and how a deal is laid out as a position. Round
 * trips are paired with spelled-out values, so an encoder and a decoder that are wrong in the same
 * way still fail. Many tests start from the sorted deck, where each card equals its index, so an
 * expected card is also its place in the deal.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "klondike_solver/deal_codec.h"
#include "klondike_solver/move_text.h"
#include "klondike_solver/position.h"
#include "klondike_solver/random_deal.h"

namespace klondike::solver {
namespace {

// A card is suit * 13 + rank - 1, so 26 = 2 * 13 + 0 is the Ace of hearts.
std::vector<Card> sortedDeck() {
  std::vector<Card> deck(kCardCount);
  std::iota(deck.begin(), deck.end(), Card{0});
  return deck;
}

TEST(CardCodes, FollowTheDealFileSpelling) {
  EXPECT_EQ(cardCode(10), "0J");  // Jack of clubs
  EXPECT_EQ(cardCode(26), "20");  // Ace of hearts
  EXPECT_EQ(cardCode(51), "3K");  // King of spades
  // The second character counts ranks from zero, so the Ten is 9 and the Ace is 0; that is why
  // "0A" is refused below.
  EXPECT_EQ(cardCode(9), "09");   // Ten of clubs
  for (Card c = 0; c < kCardCount; ++c) EXPECT_EQ(parseCardCode(cardCode(c)), c);
  for (const char* bad : {"0A", "4K", "0", "0JJ", "x1", ""}) EXPECT_FALSE(parseCardCode(bad)) << bad;
}

TEST(DealFiles, EncodeAsBase64OfTheJsonList) {
  const std::string text = encodeDealFile(sortedDeck());
  const auto json = base64Decode(text);
  ASSERT_TRUE(json);
  // One bracket and twelve entries of five characters, comma included, make 61.
  EXPECT_EQ(json->substr(0, 61), R"(["00","01","02","03","04","05","06","07","08","09","0J","0Q",)");
  EXPECT_EQ(json->substr(json->size() - 15), R"("3J","3Q","3K"])");
  EXPECT_EQ(base64Encode(R"(["0J"])"), "WyIwSiJd");
  // Two bytes leave one padding sign, while the six bytes above fill their groups exactly.
  EXPECT_EQ(base64Encode("ab"), "YWI=");
  const auto back = decodeDealFile(text + "\n");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, sortedDeck());
}

TEST(DealFiles, RejectAnythingOffTheFormat) {
  const char* badJson[] = {
      R"(["0J", "20"])",  // a space
      R"(['0J'])",        // other quotes
      R"([0J,20])",       // no quotes
      R"(["0A"])",        // no such rank code
      R"(["0J",])",       // trailing comma
      R"(["0J",,"20"])",  // two commas
      R"("0J","20")",     // no brackets
  };
  // The text is encoded properly here, so the refusal has to come from the list inside it.
  for (const char* json : badJson) {
    std::string why;
    EXPECT_FALSE(decodeDealFile(base64Encode(json), &why)) << json;
    EXPECT_FALSE(why.empty());
  }
  EXPECT_FALSE(decodeDealFile("not base64!"));
  EXPECT_FALSE(decodeDealFile("WyIwSiJd="));  // bad length
}

TEST(DealFiles, CodeListsReadInEveryCommonShape) {
  const std::vector<Card> expected = {10, 26};
  for (const char* text : {"0J,20", R"(["0J","20"])", "0J 20", " 0J,\n20 "})
    EXPECT_EQ(parseCodeList(text), expected) << text;
  EXPECT_FALSE(parseCodeList("0J,2X"));
}

TEST(DealFiles, FullDeckMeansEachCardOnce) {
  std::vector<Card> deck = sortedDeck();
  EXPECT_TRUE(isFullDeck(deck));
  // Card 6 now stands twice and 5 is gone, yet the count is still 52, so size alone cannot decide.
  deck[5] = 6;
  EXPECT_FALSE(isFullDeck(deck));
  deck.pop_back();
  EXPECT_FALSE(isFullDeck(deck));
}

TEST(Dealing, LaysOutColumnsAndStockInDealOrder) {
  const auto p = Position::fromDeal(sortedDeck());
  ASSERT_TRUE(p);
  for (int col = 0; col < kColumns; ++col) {
    EXPECT_EQ(p->tableau[col].size(), static_cast<std::size_t>(col + 1));
    EXPECT_EQ(p->faceDown[col], col);
  }
  EXPECT_EQ(p->tableau[0].front(), 0);   // Ace of clubs alone and face up
  EXPECT_EQ(p->tableau[6].back(), 27);   // face-up top of the last column
  // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24.
  ASSERT_EQ(p->stock.size(), 24u);
  EXPECT_EQ(p->stock.back(), 51);        // King of spades drawn first
  EXPECT_EQ(p->stock.front(), 28);
  EXPECT_FALSE(Position::fromDeal(std::vector<Card>(52, 0)));
}

TEST(Dealing, ValidateNamesTheFirstProblem) {
  Position p = *Position::fromDeal(sortedDeck());
  EXPECT_EQ(p.validate(), "");
  p.faceDown[3] = 0;  // four face-up cards that are no run
  EXPECT_NE(p.validate(), "");
  p = *Position::fromDeal(sortedDeck());
  // The King is moved, not copied, so no card is double or lost and the foundation is the only
  // fault.
  p.foundations[0].push_back(p.stock.back());  // a King alone on a foundation
  p.stock.pop_back();
  EXPECT_NE(p.validate(), "");
}

TEST(RandomDeals, AreTheSameOnEveryMachine) {
  // Values from an independent implementation of the same generator and shuffle.
  const auto deal = randomDeal(16);
  const std::vector<Card> firstFive(deal.begin(), deal.begin() + 5);
  EXPECT_EQ(firstFive, (std::vector<Card>{35, 8, 36, 42, 13}));
  EXPECT_TRUE(isFullDeck(deal));
  EXPECT_EQ(randomDeal(16), deal);
  EXPECT_NE(randomDeal(17), deal);
}

TEST(MoveText, RoundTripsAndRejectsNonsense) {
  const std::vector<Move> line = {
      {MoveKind::Draw, Pile::Stock, Pile::Waste, 3, kNoCard},
      {MoveKind::Cards, Pile::Waste, Pile::T2, 1, kNoCard},
      {MoveKind::Cards, Pile::T0, Pile::T4, 3, kNoCard},
      {MoveKind::Cards, Pile::F1, Pile::T6, 1, kNoCard},
      {MoveKind::Recycle, Pile::Waste, Pile::Stock, 0, kNoCard},
  };
  const std::string text = formatMoves(line);
  // A count of one is left out, as in W-T2; longer runs carry it after an x.
  EXPECT_EQ(text, "d3 W-T2 T0-T4x3 F1-T6 r");
  EXPECT_EQ(parseMoves(text), line);
  // Columns count from 0 to 6, so T7 does not exist, and x0 would move nothing.
  for (const char* bad : {"d4", "T7-F0", "T0-", "W-T2x0", "x"}) EXPECT_FALSE(parseMoves(bad)) << bad;
}

}  // namespace
}  // namespace klondike::solver
