/*
 * Turns a list of moves into one line of text and back. Words are parted by spaces: d3 for a draw,
 * r for a recycle, W-T3 or T0-T4x2 for cards. Reading is all or nothing, and no board is
 * consulted, so a move that reads well may still be illegal.
 */
#include "klondike_solver/move_text.h"

#include <charconv>

namespace klondike::solver {

namespace {

std::string shortName(Pile p) { return p == Pile::Waste ? "W" : pileName(p); }

std::optional<Pile> parsePile(std::string_view s) {
  if (s == "W") return Pile::Waste;
  // A character below '0' would give a negative index, which the upper bounds below would let
  // through.
  if (s.size() != 2 || s[1] < '0') return std::nullopt;
  const int i = s[1] - '0';
  if (s[0] == 'F' && i < 4) return foundationPile(i);
  if (s[0] == 'T' && i < 7) return tableauPile(i);
  return std::nullopt;
}

std::optional<int> parseCount(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number from 1 to 52: 3x fails on the leftover x, a number too large
  // for int through ec.
  if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > 52) return std::nullopt;
  return v;
}

std::optional<Move> parseWord(std::string_view w) {
  Move m;
  if (w == "r") {
    m.kind = MoveKind::Recycle;
    m.from = Pile::Waste;
    m.to = Pile::Stock;
    return m;
  }
  if (w.size() >= 2 && w[0] == 'd') {
    const auto n = parseCount(w.substr(1));
    if (!n || *n > 3) return std::nullopt;
    m.kind = MoveKind::Draw;
    m.count = static_cast<std::uint8_t>(*n);
    return m;
  }
  const auto dash = w.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view rest = w.substr(dash + 1);
  int count = 1;
  // T0-T4x3 splits at the dash, then at the x: target T4, count 3. Without an x the count stays 1.
  if (const auto x = rest.find('x'); x != std::string_view::npos) {
    const auto n = parseCount(rest.substr(x + 1));
    if (!n) return std::nullopt;
    count = *n;
    rest = rest.substr(0, x);
  }
  const auto from = parsePile(w.substr(0, dash));
  const auto to = parsePile(rest);
  if (!from || !to) return std::nullopt;
  m.kind = MoveKind::Cards;
  m.from = *from;
  m.to = *to;
  m.count = static_cast<std::uint8_t>(count);
  return m;
}

}  // namespace

std::string formatMoves(std::span<const Move> moves) {
  std::string text;
  for (const Move& m : moves) {
    if (!text.empty()) text += ' ';
    switch (m.kind) {
      case MoveKind::Draw:
        text += 'd' + std::to_string(m.count);
        break;
      case MoveKind::Recycle:
        text += 'r';
        break;
      case MoveKind::Cards:
        text += shortName(m.from) + '-' + shortName(m.to);
        if (m.count > 1) text += 'x' + std::to_string(m.count);
        break;
    }
  }
  return text;
}

std::optional<std::vector<Move>> parseMoves(std::string_view text) {
  std::vector<Move> moves;
  while (!text.empty()) {
    const auto space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    if (!word.empty()) {
      const auto m = parseWord(word);
      if (!m) return std::nullopt;
      moves.push_back(*m);
    }
    // Without this stop, npos + 1 would wrap to 0, remove nothing and read the last word forever.
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  return moves;
}

}  // namespace klondike::solver
