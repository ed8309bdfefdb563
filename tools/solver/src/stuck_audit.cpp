/*
 * Finds a winning line with the stuck test switched off, so that the test cannot sway the search,
 * then replays a line move by move and asks the test about each board on the way. The replay
 * checks each move against the board before applying it, and turns the boards the test calls stuck
 * into text for the caller. The solver and the replay use the same draw count, without which the
 * line would not fit the board.
 */
#include "stuck_audit.h"

#include <algorithm>

#include "search_move.h"

namespace klondike::solver::detail {

namespace {

// An empty column takes only a King; otherwise the top must be one rank higher and of the other
// colour, as a red Queen for a black Jack.
bool canHold(const Column& col, Card c) {
  if (col.size == 0) return rankOf(c) == 13;
  const Card top = col.top();
  return rankOf(top) == rankOf(c) + 1 && isRed(top) != isRed(c);
}

// Plays one player action on the solver's board; false when the board does
// not allow it.
bool play(SearchState& s, const Move& m) {
  const int pos = s.stockPos();
  const int size = s.stockSize();
  switch (m.kind) {
    case MoveKind::Draw: {
      // The last draw may be short: drawing three at pointer 22 of 24 gives k = 2, and the move
      // must name the card at 23, the new waste top.
      const int k = std::min(s.draw(), size - pos);
      if (k <= 0 || m.count != k || s.stockCard(pos + k - 1) != m.card) return false;
      s.setStockPos(pos + k);
      return true;
    }
    case MoveKind::Recycle:
      if (pos == 0 || pos != size) return false;
      s.setStockPos(0);
      return true;
    case MoveKind::Cards:
      break;
  }
  const Card c = m.card;
  if (c >= kCardCount) return false;
  const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
  if (m.from == Pile::Waste) {
    if (pos == 0 || s.stockCard(pos - 1) != c || m.count != 1) return false;
    if (isFoundation(m.to)) {
      if (!s.fitsFoundation(c)) return false;
      s.apply({StepKind::StockToFoundation, u8(pos - 1), 0, c});
      return true;
    }
    if (!isTableau(m.to) || !canHold(s.column(pileIndex(m.to)), c)) return false;
    s.apply({StepKind::StockToTableau, u8(pos - 1), u8(pileIndex(m.to)), c});
    return true;
  }
  if (isTableau(m.from)) {
    const Column& from = s.column(pileIndex(m.from));
    const int base = from.size - m.count;
    // The move names the deepest card it takes. With six cards, two of them face down, a count of
    // 4 gives base 2 and passes, while 5 gives base 1 and would lift a face-down card. A count
    // above the column's size makes base negative and fails before the array is read.
    if (m.count < 1 || base < from.down || from.cards[base] != c) return false;
    if (isFoundation(m.to)) {
      if (m.count != 1 || !s.fitsFoundation(c)) return false;
      s.apply({StepKind::TableauToFoundation, u8(pileIndex(m.from)), 0, c});
      return true;
    }
    if (!isTableau(m.to) || m.to == m.from || !canHold(s.column(pileIndex(m.to)), c)) return false;
    // Here the last field carries the number of cards, not the card.
    s.apply({StepKind::TableauToTableau, u8(pileIndex(m.from)), u8(pileIndex(m.to)), u8(m.count)});
    return true;
  }
  if (isFoundation(m.from)) {
    // Only the highest card home in its suit can come back down.
    if (m.count != 1 || s.foundation(suitOf(c)) != rankOf(c)) return false;
    if (!isTableau(m.to) || !canHold(s.column(pileIndex(m.to)), c)) return false;
    s.apply({StepKind::FoundationToTableau, u8(suitOf(c)), u8(pileIndex(m.to)), c});
    return true;
  }
  return false;
}

// Columns bottom to top with face-down cards in brackets, stock and waste
// bottom to top, and how many cards of each suit are home.
std::string boardText(const SearchState& s) {
  std::string text;
  const auto list = [&](const char* name, auto&& cards) {
    text += name;
    text += ':';
    for (const auto& [c, down] : cards) text += down ? " [" + cardName(c) + "]" : " " + cardName(c);
    text += '\n';
  };
  for (int i = 0; i < kColumns; ++i) {
    std::vector<std::pair<Card, bool>> cards;
    const Column& col = s.column(i);
    for (int k = 0; k < col.size; ++k) cards.emplace_back(col.cards[k], k < col.down);
    list(("  T" + std::to_string(i)).c_str(), cards);
  }
  std::vector<std::pair<Card, bool>> stock;
  std::vector<std::pair<Card, bool>> waste;
  // The next card to draw is at stockPos(), so the stock is walked from the end of the list to
  // print its bottom card first.
  for (int i = s.stockSize() - 1; i >= s.stockPos(); --i) stock.emplace_back(s.stockCard(i), false);
  for (int i = 0; i < s.stockPos(); ++i) waste.emplace_back(s.stockCard(i), false);
  list("  stock", stock);
  list("  waste", waste);
  text += "  home: clubs " + std::to_string(s.foundation(0)) + ", diamonds " + std::to_string(s.foundation(1)) +
          ", hearts " + std::to_string(s.foundation(2)) + ", spades " + std::to_string(s.foundation(3)) + '\n';
  return text;
}

// Switches the stuck test off for as long as it lives.
class StuckTestOff {
 public:
  StuckTestOff() { stuckTestOn = false; }
  ~StuckTestOff() { stuckTestOn = true; }
  StuckTestOff(const StuckTestOff&) = delete;
  StuckTestOff& operator=(const StuckTestOff&) = delete;
};

}  // namespace

StuckAudit::StuckAudit(int draw, std::uint64_t maxStates, StuckTest test) : draw_(draw), test_(test) {
  options_.draw = draw;
  options_.maxStates = maxStates;
}

std::vector<Move> StuckAudit::findLine(const Position& start) {
  const StuckTestOff off;
  SolveResult r = solver_.solve(start, options_);
  last_ = r.stats;
  // The stats are kept whatever the verdict; an empty line is returned for any verdict but
  // Winnable.
  if (r.verdict != Verdict::Winnable) return {};
  return std::move(r.moves);
}

// A line of n moves has n + 1 boards to test, step 0 being the start. False means that the start
// did not load, a move did not fit, or the last board is not won; boards found before that stay in
// `stuck`, which is added to and never cleared here.
bool StuckAudit::check(const Position& start, const std::vector<Move>& line, std::vector<StuckBoard>& stuck) {
  SearchState s;
  if (!s.load(start, draw_)) return false;
  for (std::size_t step = 0;; ++step) {
    ++boards_;
    if (test_(s)) stuck.push_back({static_cast<int>(step), boardText(s)});
    if (step == line.size()) break;
    if (!play(s, line[step])) return false;
  }
  return s.won();
}

}  // namespace klondike::solver::detail
