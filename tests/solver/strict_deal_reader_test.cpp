#include "strict_deal_reader.h"

#include <gtest/gtest.h>

#include <numeric>

namespace klondike::solver::testing {
namespace {

TEST(StrictBase64, DecodesTheStandardVectors) {
  // The test vectors of RFC 4648, one for each amount of fill.
  EXPECT_EQ(decodeBase64Strictly("Zm9vYmFy"), "foobar");
  EXPECT_EQ(decodeBase64Strictly("Zm9vYmE="), "fooba");
  EXPECT_EQ(decodeBase64Strictly("Zm9vYg=="), "foob");
  EXPECT_EQ(decodeBase64Strictly("+/+/"), "\xFB\xFF\xBF");
}

TEST(StrictBase64, RejectsAnythingButTheExactForm) {
  const char* bad[] = {
      "",            // nothing
      "Zm9vYg=",     // fill too short
      "Zm9vY===",    // fill too long
      "Zm9vYmE",     // fill missing
      "Zm=vYmFy",    // fill inside
      "Zm9vYh==",    // fill bits not zero
      "Zm9vYmFy\n",  // a trailing line break
      "Zm9v YmE",    // white space
      "Zm9v-_Fy",    // the URL alphabet
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(decodeBase64Strictly(text, &why)) << '"' << text << '"';
    EXPECT_FALSE(why.empty()) << text;
  }
}

// The sorted deck in the exact list form, built from its codes here so
// that reading it back checks every code's cardID.
std::string sortedDeckText() {
  const std::string ranks = "0123456789JQK";
  std::string text = "[";
  for (char suit : std::string("0123"))
    for (char rank : ranks) text += std::string(text.size() > 1 ? "," : "") + '"' + suit + rank + '"';
  return text + "]";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(StrictCodeList, ReadsTheExactListAsCardIds) {
  std::vector<Card> sorted(kCardCount);
  std::iota(sorted.begin(), sorted.end(), Card{0});
  EXPECT_EQ(readCodeListStrictly(sortedDeckText()), sorted);
  // Swapping two codes swaps their cards: 0J is cardID 10, 3K is 51.
  const std::string moved = replaced(replaced(sortedDeckText(), R"("0J")", R"("xx")"), R"("3K")", R"("0J")");
  const auto cards = readCodeListStrictly(replaced(moved, R"("xx")", R"("3K")"));
  ASSERT_TRUE(cards);
  EXPECT_EQ((*cards)[10], 51);
  EXPECT_EQ((*cards)[51], 10);
}

TEST(StrictCodeList, RejectsAnythingButTheExactList) {
  const std::string deck = sortedDeckText();
  const std::string bad[] = {
      replaced(deck, R"(,"01")", R"(, "01")"),  // a space after a comma
      replaced(deck, R"("0J")", R"("0j")"),     // a lowercase code
      replaced(deck, R"(,"3K")", ""),           // 51 cards
      replaced(deck, R"("01")", R"("00")"),     // a repeated card
      replaced(deck, R"("01")", R"("41")"),     // no such suit
      replaced(deck, R"("01")", R"("0A")"),     // no such rank code
      replaced(deck, R"("01")", R"('01')"),     // other quotes
      replaced(deck, R"(,"01")", R"(,,"01")"),  // two commas
      replaced(deck, "]", ",]"),                // a trailing comma
      deck + "\n",                              // a trailing line break
      deck.substr(1),                           // no opening bracket
      deck.substr(0, deck.size() - 1),          // no closing bracket
  };
  for (const std::string& text : bad) {
    std::string why;
    EXPECT_FALSE(readCodeListStrictly(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
}  // namespace klondike::solver::testing
