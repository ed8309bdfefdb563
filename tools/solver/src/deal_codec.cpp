/*
 * Turns a list of cards into Base64 text wrapped around a bracketed list of quoted card codes, and
 * reads such text back. Encoding joins the codes and passes them to the Base64 encoder; decoding
 * undoes the Base64 first and then walks the list one code at a time. A looser reader takes plain,
 * unencoded lists of codes. Failures come back as an empty optional, with a reason in the error
 * string from the two list readers when the caller gave one. Neither reader checks how many cards
 * there are or whether they repeat: isFullDeck tests that separately.
 */
#include "klondike_solver/deal_codec.h"

#include <array>
#include <bitset>

namespace klondike::solver {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Padding gives -1 like any other foreign character, so the decoder has to deal with '=' before it
// asks here.
int sextet(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  return -1;
}

bool isSpace(char ch) { return ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t'; }

void fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
}
}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the casts to unsigned char, a byte above 127 could be sign-extended where char is
    // signed and overwrite the bits of its neighbours.
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes may be left over. One byte fills two characters and takes two '=': "A" is
  // 0x41, whose bits split into 16 and 16, giving "QQ==".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  // Files may end with a line break; anything else outside the alphabet is an error.
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  // Empty text passes this test and decodes to an empty string, not to a failure.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::array<int, 4> v{};
    int fill = 0;
    for (int k = 0; k < 4; ++k) {
      const char ch = text[i + k];
      if (ch == '=' && last && k >= 2) {
        ++fill;
        v[k] = 0;
        continue;
      }
      // Once padding has begun, only more padding may follow, so "QQ=A" is refused.
      if (fill > 0) return std::nullopt;
      v[k] = sextet(ch);
      if (v[k] < 0) return std::nullopt;
    }
    const unsigned word = static_cast<unsigned>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
    out += static_cast<char>(word >> 16 & 0xFF);
    // Each '=' drops one byte from the end of the group: "QQ==" gives one byte, and a group with a
    // single '=' gives two.
    if (fill < 2) out += static_cast<char>(word >> 8 & 0xFF);
    if (fill < 1) out += static_cast<char>(word & 0xFF);
  }
  return out;
}

std::string encodeDealFile(std::span<const Card> dealOrder) {
  std::string json = "[";
  for (std::size_t i = 0; i < dealOrder.size(); ++i) {
    if (i > 0) json += ',';
    json += '"' + cardCode(dealOrder[i]) + '"';
  }
  json += ']';
  return base64Encode(json);
}

// Brackets, quotes, commas and white space all merely end a code, so their order and number don't
// matter, and text without codes gives an empty list.
std::optional<std::vector<Card>> parseCodeList(std::string_view text, std::string* error) {
  std::vector<Card> cards;
  std::string token;
  auto flush = [&]() -> bool {
    if (token.empty()) return true;
    const auto card = parseCardCode(token);
    if (!card) {
      fail(error, "bad card code \"" + token + "\"");
      return false;
    }
    cards.push_back(*card);
    token.clear();
    return true;
  };
  for (char ch : text) {
    if (ch == ',' || isSpace(ch) || ch == '[' || ch == ']' || ch == '"') {
      if (!flush()) return std::nullopt;
    } else {
      token += ch;
    }
  }
  // The last code may have no separator after it, so it is still waiting in the token here.
  if (!flush()) return std::nullopt;
  return cards;
}

std::optional<std::vector<Card>> decodeDealFile(std::string_view text, std::string* error) {
  const auto json = base64Decode(text);
  if (!json) {
    fail(error, "not valid Base64");
    return std::nullopt;
  }
  // The exact shape: ["c","c",...] with single commas and no spaces.
  const std::string& s = *json;
  if (s.size() < 2 || s.front() != '[' || s.back() != ']') {
    fail(error, "decoded text is not a bracketed list");
    return std::nullopt;
  }
  std::vector<Card> cards;
  std::size_t i = 1;
  const std::size_t end = s.size() - 1;
  while (i < end) {
    if (s[i] != '"') {
      // The offset counts characters of the decoded text, not of the Base64 the caller passed in.
      fail(error, "expected a quoted card code at offset " + std::to_string(i));
      return std::nullopt;
    }
    const std::size_t close = s.find('"', i + 1);
    if (close == std::string::npos || close >= end) {
      fail(error, "unterminated card code");
      return std::nullopt;
    }
    const auto card = parseCardCode(std::string_view(s).substr(i + 1, close - i - 1));
    if (!card || close - i - 1 != 2) {
      fail(error, "bad card code \"" + s.substr(i + 1, close - i - 1) + "\"");
      return std::nullopt;
    }
    cards.push_back(*card);
    i = close + 1;
    if (i < end) {
      // The second test refuses a comma right before the closing bracket, which the loop would
      // otherwise accept as the end of the list.
      if (s[i] != ',' || i + 1 >= end) {
        fail(error, "expected a single comma between codes");
        return std::nullopt;
      }
      ++i;
    }
  }
  return cards;
}

bool isFullDeck(std::span<const Card> cards) {
  if (cards.size() != kCardCount) return false;
  std::bitset<kCardCount> seen;
  for (Card c : cards) {
    // The range test must come first, since indexing a bitset does not check bounds. With the size
    // already right, no repeats means every card is there once.
    if (c >= kCardCount || seen[c]) return false;
    seen[c] = true;
  }
  return true;
}

}  // namespace klondike::solver
