#pragma once

#include <array>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "klondike_solver/card.h"
#include "klondike_solver/position.h"
#include "search_move.h"
#include "suit_lanes.h"
#include "zobrist.h"

namespace klondike::solver::detail {

struct Column {
  std::array<Card, kCardCount> cards{};
  std::uint8_t size = 0;
  std::uint8_t down = 0;  // cards[0, down) are face down

  Card top() const { return size > 0 ? cards[size - 1] : kNoCard; }
  // The card (or column floor) that cards[i] lies on, as the hash keys it.
  int below(int i) const { return i > 0 ? cards[i - 1] : Zobrist::kFloor; }
};

// What the foundation tests ask of a card, looked up rather than worked
// out by dividing by 13 millions of times a second.
struct CardFacts {
  std::uint8_t suit;
  std::uint8_t rank;
  std::uint8_t sameColour;  // the other suit of its colour
  std::array<std::uint8_t, 2> otherColour;
};
inline constexpr std::array<CardFacts, kCardCount> kFacts = [] {
  std::array<CardFacts, kCardCount> facts{};
  for (Card c = 0; c < kCardCount; ++c) {
    // Clubs 0 and spades 3 are black, diamonds 1 and hearts 2 red.
    const auto suit = static_cast<std::uint8_t>(suitOf(c));
    const std::array<std::uint8_t, 2> other = isRed(c) ? std::array<std::uint8_t, 2>{0, 3} : std::array<std::uint8_t, 2>{1, 2};
    facts[c] = {suit, static_cast<std::uint8_t>(rankOf(c)), static_cast<std::uint8_t>(3 - suit), other};
  }
  return facts;
}();

// The mutable board the search walks with apply() and undo(). Stock and
// waste are kept as one list in drawing order: the first stockPos() cards
// form the waste (the last of them on top), the rest are still in the stock.
// Cards only ever leave this list, so within one search the set of cards
// left in it fixes its order.
class SearchState {
 public:
  // False when the position is not a legal board.
  bool load(const Position& position, int draw);

  StepUndo apply(const Step& step);
  void undo(const Step& step, const StepUndo& u);
  // The hash, and the hash owing nothing (0 when nothing is owed), of the
  // position `step` and the safe moves after it lead to, worked out without
  // playing it: true when that is cheap to know, which is when no safe move
  // follows it.
  bool keysAfter(const Step& step, std::uint64_t& hash, std::uint64_t& board) const;

  // Whether the bit sets and keys kept up to date move by move agree with
  // the board worked out afresh (for assertions).
  bool recordsAgree() const;

  std::uint64_t hash() const { return hash_; }
  // The same board owing nothing: it offers every step the board owing a
  // move offers, and more.
  std::uint64_t boardHash() const { return hash_ ^ dutyKey_; }
  int draw() const { return draw_; }
  const Column& column(int i) const { return columns_[i]; }
  int stockSize() const { return stockSize_; }
  int stockPos() const { return stockPos_; }
  Card stockCard(int i) const { return stock_[i]; }
  bool inStock(Card c) const { return stockMask_ >> c & 1; }
  // The place of a card in the stock order; only for cards inStock().
  int stockIndexOf(Card c) const {
#if defined(__SSE2__)
    // A deal's stock never holds more than 24 cards and the list has room
    // past its end, so two loads of 16 bytes see all of it; places past the
    // end hold stale cards and are masked off.
    static_assert(kCardCount + kStockSlack >= 32);
    if (stockSize_ <= 32) {
      const __m128i key = _mm_set1_epi8(static_cast<char>(c));
      const __m128i* at = reinterpret_cast<const __m128i*>(stock_.data());
      const unsigned low = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(at), key)));
      const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(at + 1), key)));
      const std::uint64_t live = (std::uint64_t{1} << stockSize_) - 1;
      return __builtin_ctzll((low | std::uint64_t{high} << 16) & live);
    }
#endif
    int i = 0;
    while (stock_[i] != c) ++i;
    return i;
  }
  // Bit sets over card ids, and for each column card, by its suit lane, the
  // lane bit of the card it lies on (0 on the floor), kept up to date for
  // the stuck test.
  std::uint64_t stockMask() const { return stockMask_; }
  std::uint64_t faceDownMask() const { return faceDownMask_; }
  std::uint64_t topsMask() const { return topsMask_; }  // the top card of each column
  std::uint64_t bottomsMask() const { return bottomsMask_; }  // the floor card of each column
  unsigned emptyColumns() const { return ~occupied_ & ((1U << kColumns) - 1); }  // by column index
  std::uint64_t homeMask() const { return homeMask_; }  // the cards on the foundations
  // The cards other than Kings that are face down or lie on a face-down
  // card, but not at a column's floor; and of those, the ones with a lower
  // card of their suit beneath them. Only the first face-up card of a
  // column ever joins or leaves these.
  std::uint64_t onDownMask() const { return onDownMask_; }
  std::uint64_t aboveLowerMask() const { return aboveLowerMask_; }
  std::uint64_t nextHomeMask() const { return nextHomeMask_; }  // the next card of each suit
  lanes::Mask beneath(int lane) const { return beneath_[lane]; }
  // Where a card of the tableau lies: its column and its place there (for
  // other cards, whatever they last were).
  int columnOf(Card c) const { return place_[c] & 0xFF; }
  int depthOf(Card c) const { return place_[c] >> 8; }
  // Both at once: the column in the low byte, the depth in the high one, so
  // of two cards in one column the higher lies above.
  std::uint16_t placeOf(Card c) const { return place_[c]; }
  // The cards in the columns, face up or down.
  std::uint64_t columnsMask() const { return kAllCards & ~homeMask_ & ~stockMask_; }
  int foundation(int suit) const { return foundation_[suit]; }
  int foundationTotal() const {
    return foundation_[0] + foundation_[1] + foundation_[2] + foundation_[3];
  }
  bool won() const { return foundationTotal() == kCardCount; }
  bool allFaceUp() const { return faceDownMask_ == 0; }

  bool fitsFoundation(Card c) const { return nextHomeMask_ >> c & 1; }
  // A card whose place on the foundation can never hurt: every card that
  // could still want to lie on it, or on what lies on that, is already home.
  bool isSafeToFoundation(Card c) const {
    const CardFacts& f = kFacts[c];
    if (f.rank <= 2) return true;
    return foundation_[f.otherColour[0]] >= f.rank - 1 && foundation_[f.otherColour[1]] >= f.rank - 1 &&
           foundation_[f.sameColour] >= f.rank - 2;
  }

  // Where the pointer sits up to moves that need only stock taps: with one
  // card a tap every stock card comes round; with three, every waste size
  // reached after a turn-back is the same position.
  int canonicalStockPos() const { return canonicalStockPos(stockPos_, stockSize_); }

  const FollowUp& followUp() const { return followUp_; }

  // Shortcuts: a card brought down from a foundation must also be used by
  // the very next move (see Duty::Lowered). That cuts the search further
  // and keeps most wins, but loses some, so a search with shortcuts can
  // find wins but never prove there is none. Kept across load().
  void setShortcuts(bool on) { shortcuts_ = on; }
  bool shortcuts() const { return shortcuts_; }

  // Stock taps: draws move the pointer on, a turn-back resets it to 0.
  void setStockPos(int pos);

 private:
  int canonicalStockPos(int pos, int size) const;
  void turnIfNeeded(Column& col, StepUndo& u);
  void unturn(Column& col);
  void removeFromStock(int index, StepUndo& u);
  void restoreToStock(int index, Card c, const StepUndo& u);
  unsigned columnBit(const Column& col) const { return 1U << (&col - columns_.data()); }
  void push(Column& col, Card c);
  void pop(Column& col);
  void moveRun(int a, int b, int count);
  // Card c leaves, or comes to, the place just above the face-down cards of `col`.
  void leaveOnDown(Card c);
  void comeToOnDown(const Column& col, Card c);
  void setFollowUp(FollowUp f);
  // The duty a stock card put out onto the tableau leaves.
  FollowUp stockOutDuty(Card c) const;
  void raiseFoundation(int suit);
  void lowerFoundation(int suit);

  std::array<Column, kColumns> columns_{};
  // Room past the last card, so that closing or opening a gap can move a
  // fixed block of bytes at once whatever the index.
  static constexpr int kStockSlack = 32;
  std::array<Card, kCardCount + kStockSlack> stock_{};
  int stockSize_ = 0;
  std::uint64_t stockMask_ = 0;
  std::uint64_t faceDownMask_ = 0;
  std::uint64_t topsMask_ = 0;
  std::uint64_t bottomsMask_ = 0;
  unsigned occupied_ = 0;  // the columns that hold cards, by index
  std::uint64_t homeMask_ = 0;
  std::uint64_t nextHomeMask_ = 0;
  std::uint64_t onDownMask_ = 0;
  std::uint64_t aboveLowerMask_ = 0;
  std::array<lanes::Mask, lanes::kLanes> beneath_{};
  static constexpr std::uint64_t kAllCards = (std::uint64_t{1} << kCardCount) - 1;
  // By card: its column, plus 256 times its depth there.
  std::array<std::uint16_t, kCardCount> place_{};
  static std::uint16_t placeAt(int column, int depth) { return static_cast<std::uint16_t>(column | depth << 8); }
  int stockPos_ = 0;
  std::array<int, 4> foundation_{};
  int draw_ = 1;
  FollowUp followUp_;
  std::uint64_t dutyKey_ = 0;  // the duty's share of hash_
  bool shortcuts_ = false;
  std::uint64_t hash_ = 0;
};

}  // namespace klondike::solver::detail
