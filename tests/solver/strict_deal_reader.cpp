/*
 * Turns a deal file's text into cards in two stages, base64 to a string and that string to
 * cardIDs. Each stage stops at the first departure from the exact form, and the last function
 * hands on whichever stage's reason unchanged. No state outlives a call.
 */
#include "strict_deal_reader.h"

#include <array>

namespace klondike::solver::testing {
namespace {

// T appears only in the return type, so each caller must name it.
template <typename T>
std::optional<T> reject(std::string* why, std::string message) {
  if (why) *why = std::move(message);
  return std::nullopt;
}

int sextet(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  return -1;
}

int rankNumber(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch == 'J') return 10;
  if (ch == 'Q') return 11;
  if (ch == 'K') return 12;
  return -1;
}

}  // namespace

std::optional<std::string> decodeBase64Strictly(std::string_view text, std::string* why) {
  using Out = std::string;
  if (text.empty() || text.size() % 4 != 0) return reject<Out>(why, "length is not a positive multiple of 4");
  // Counting stops at two, so a third "=" is read as a character and rejected by sextet.
  std::size_t fill = 0;
  while (fill < 2 && text[text.size() - 1 - fill] == '=') ++fill;
  std::string out;
  unsigned bits = 0;
  int held = 0;
  for (std::size_t i = 0; i + fill < text.size(); ++i) {
    const int v = sextet(text[i]);
    if (v < 0) return reject<Out>(why, "character " + std::to_string(i) + " is outside the alphabet");
    // At most 12 bits are pending here, so the mask drops only bits already written out. For
    // "Zg==", 25 and 32 give 1632; shifted right by 4 that is 102, "f", and the four bits left are
    // zero.
    bits = (bits << 6 | static_cast<unsigned>(v)) & 0xFFFF;
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>(bits >> held & 0xFF);
    }
  }
  // What one or two "=" leave over must be unused zero bits.
  if ((bits & ((1u << held) - 1)) != 0) return reject<Out>(why, "fill bits are not zero");
  return out;
}

std::optional<std::vector<Card>> readCodeListStrictly(std::string_view text, std::string* why) {
  using Out = std::vector<Card>;
  std::vector<Card> cards;
  std::array<bool, kCardCount> seen{};
  std::size_t i = 0;
  // Steps past the character even on a mismatch, so a failed call must end the read.
  auto next = [&](char expected) { return i < text.size() && text[i++] == expected; };
  if (!next('[')) return reject<Out>(why, "no opening bracket");
  for (;;) {
    if (i + 4 > text.size() || text[i] != '"' || text[i + 3] != '"')
      return reject<Out>(why, "no quoted two-character code at " + std::to_string(i));
    const char suit = text[i + 1];
    const int rank = rankNumber(text[i + 2]);
    if (suit < '0' || suit > '3' || rank < 0)
      return reject<Out>(why, "bad card code " + std::string(text.substr(i, 4)));
    // Suit and rank are checked by now, keeping the id within 0 to 51: "2Q" gives 2 * 13 + 11 =
    // 37.
    const int id = (suit - '0') * 13 + rank;
    if (seen[static_cast<std::size_t>(id)]) return reject<Out>(why, "card " + std::string(text.substr(i, 4)) + " twice");
    seen[static_cast<std::size_t>(id)] = true;
    cards.push_back(static_cast<Card>(id));
    i += 4;
    if (i < text.size() && text[i] == ']') break;
    if (!next(',')) return reject<Out>(why, "no comma at " + std::to_string(i));
  }
  // The loop leaves i on the closing bracket, which must be the last character.
  if (i + 1 != text.size()) return reject<Out>(why, "text after the closing bracket");
  // Repeats were refused above, so 52 cards are the whole deck.
  if (cards.size() != kCardCount) return reject<Out>(why, std::to_string(cards.size()) + " cards, not 52");
  return cards;
}

std::optional<std::vector<Card>> readDealFileStrictly(std::string_view text, std::string* why) {
  const auto json = decodeBase64Strictly(text, why);
  if (!json) return std::nullopt;
  return readCodeListStrictly(*json, why);
}

}  // namespace klondike::solver::testing
