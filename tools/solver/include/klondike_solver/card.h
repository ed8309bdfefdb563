#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace klondike::solver {

// A card is its cardID: suit * 13 + value - 1, suits clubs 0, diamonds 1,
// hearts 2, spades 3.
using Card = std::uint8_t;

inline constexpr int kCardCount = 52;
inline constexpr Card kNoCard = 0xFF;

constexpr int suitOf(Card c) { return c / 13; }
constexpr int rankOf(Card c) { return c % 13 + 1; }
constexpr bool isRed(Card c) { return suitOf(c) == 1 || suitOf(c) == 2; }
constexpr Card makeCard(int suit, int rank) { return static_cast<Card>(suit * 13 + rank - 1); }

// The deal-file code of a card: suit digit then value - 1, with J, Q, K for
// the three faces ("0J" is the Jack of clubs, "20" the Ace of hearts).
std::string cardCode(Card c);
std::optional<Card> parseCardCode(std::string_view code);

// A readable name for logs and the command line, e.g. "QH", "10C", "AS".
std::string cardName(Card c);

}  // namespace klondike::solver
