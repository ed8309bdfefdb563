/*
 * Turns card ids into two-character codes (suit digit, then rank) and readable names, and parses
 * such codes back into ids.
 */
#include "klondike_solver/card.h"

namespace klondike::solver {

namespace {
// Indexed by rank less one, so the digits run one behind the rank: '0' is the Ace and '9' the ten.
constexpr char kRankCodes[] = "0123456789JQK";
constexpr const char* kRankNames[] = {"A", "2", "3", "4", "5", "6", "7",
                                      "8", "9", "10", "J", "Q", "K"};
constexpr char kSuitNames[] = "CDHS";
}  // namespace

std::string cardCode(Card c) {
  if (c >= kCardCount) return "??";
  return {static_cast<char>('0' + suitOf(c)), kRankCodes[rankOf(c) - 1]};
}

std::optional<Card> parseCardCode(std::string_view code) {
  if (code.size() < 2 || code[0] < '0' || code[0] > '3') return std::nullopt;
  const int suit = code[0] - '0';
  const std::string_view rank = code.substr(1);
  int value = -1;
  if (rank == "J") {
    value = 10;
  } else if (rank == "Q") {
    value = 11;
  } else if (rank == "K") {
    value = 12;
  } else if (rank.size() == 1 && rank[0] >= '0' && rank[0] <= '9') {
    value = rank[0] - '0';
  } else if (rank == "10" || rank == "11" || rank == "12") {
    // The game's loader spells the faces out as numbers before parsing.
    value = 10 + (rank[1] - '0');
  }
  if (value < 0) return std::nullopt;
  // "29" gives 2 * 13 + 9 = 35, the ten of hearts, but "210" gives 36, the jack.
  return static_cast<Card>(suit * 13 + value);
}

std::string cardName(Card c) {
  if (c >= kCardCount) return "--";
  return std::string(kRankNames[rankOf(c) - 1]) + kSuitNames[suitOf(c)];
}

}  // namespace klondike::solver
