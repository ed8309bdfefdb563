#include "move_gen.h"

#include <algorithm>
#include <array>

namespace klondike::solver::detail {

namespace {

// Which steps the pending duty lets through.
class DutyFilter {
 public:
  explicit DutyFilter(const SearchState& s) : state_(s), duty_(s.followUp().duty) {
    if (duty_ == Duty::None || duty_ == Duty::King) return;
    for (int j = 0; j < kColumns; ++j)
      if (s.column(j).top() == s.followUp().card) focus_ = j;
  }

  // The card owed something has gone from the top of its column.
  bool blocked() const { return duty_ != Duty::None && duty_ != Duty::King && focus_ < 0; }

  bool allows(const Step& step) const {
    const bool toTableau = step.kind == StepKind::StockToTableau || step.kind == StepKind::TableauToTableau ||
                           step.kind == StepKind::FoundationToTableau;
    switch (duty_) {
      case Duty::None:
        return true;
      case Duty::Cover:
        return toTableau && step.b == focus_;
      case Duty::Lowered:
        return (toTableau && step.b == focus_) || step.kind == StepKind::FoundationToTableau;
      case Duty::Use:
        if (toTableau && step.b == focus_) return true;
        // Moving `card` on alone is not a use: it could have moved with the
        // run still on it, and the run left it afterwards.
        return step.kind == StepKind::TableauToFoundation && step.a == focus_;
      case Duty::King:
        return toTableau && state_.column(step.b).size == 0;
    }
    return true;
  }

 private:
  const SearchState& state_;
  Duty duty_;
  int focus_ = -1;
};

struct Scored {
  int score;
  Step step;
};

class Candidates {
 public:
  Candidates(const DutyFilter& filter, StepOrder& order) : filter_(filter), order_(order) {}
  void add(int score, Step step) {
    if (size_ < kCapacity && filter_.allows(step)) items_[size_++] = {score + order_.noise(), step};
  }
  void flushInto(std::vector<Step>& out) {
    // Insertion sort: a few dozen steps at most, equal scores keep their order.
    for (std::size_t i = 1; i < size_; ++i) {
      const Scored item = items_[i];
      std::size_t j = i;
      for (; j > 0 && items_[j - 1].score < item.score; --j) items_[j] = items_[j - 1];
      items_[j] = item;
    }
    for (std::size_t i = 0; i < size_; ++i) out.push_back(items_[i].step);
  }

 private:
  // Each card has at most three places to go, and at most eight foundation
  // cards can come back down, so this never fills. One buffer per thread:
  // building 176 steps afresh for every position was a fifth of the work of
  // generating steps.
  static constexpr std::size_t kCapacity = 176;
  std::array<Scored, kCapacity>& items_ = buffer();
  static std::array<Scored, kCapacity>& buffer() {
    thread_local std::array<Scored, kCapacity> items;
    return items;
  }
  std::size_t size_ = 0;
  const DutyFilter& filter_;
  StepOrder& order_;
};

// Where each card could be laid on the tableau right now.
class Holders {
 public:
  explicit Holders(const SearchState& s) {
    topColumn_.fill(-1);
    for (int j = 0; j < kColumns; ++j) {
      const Column& col = s.column(j);
      if (col.size > 0) {
        topColumn_[col.top()] = static_cast<std::int8_t>(j);
      } else if (firstEmpty_ < 0) {
        firstEmpty_ = j;
      }
    }
  }

  // Columns that take x (a King goes to one empty column: all empty columns
  // are alike).
  template <typename F>
  void forEach(Card x, F&& f) const {
    const int rank = kFacts[x].rank;
    if (rank == 13) {
      if (firstEmpty_ >= 0) f(firstEmpty_);
      return;
    }
    const auto& other = kFacts[x].otherColour;
    if (const int j = topColumn_[makeCard(other[0], rank + 1)]; j >= 0) f(j);
    if (const int j = topColumn_[makeCard(other[1], rank + 1)]; j >= 0) f(j);
  }

 private:
  std::array<std::int8_t, kCardCount> topColumn_{};
  int firstEmpty_ = -1;
};

std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }

// Whether x may lie on y.
constexpr bool fitsOn(Card x, Card y) { return rankOf(x) + 1 == rankOf(y) && isRed(x) != isRed(y); }

using Mask = std::uint64_t;
constexpr Mask bit(Card c) { return Mask{1} << c; }

// For each card, the cards that may lie on it.
constexpr std::array<Mask, kCardCount> kTakes = [] {
  std::array<Mask, kCardCount> t{};
  for (Card y = 0; y < kCardCount; ++y)
    for (Card x = 0; x < kCardCount; ++x)
      if (fitsOn(x, y)) t[y] |= bit(x);
  return t;
}();
constexpr Mask kKings = bit(12) | bit(25) | bit(38) | bit(51);

}  // namespace

void generateSteps(const SearchState& s, std::vector<Step>& out, StepOrder& order) {
  const DutyFilter filter(s);
  if (filter.blocked()) return;
  Candidates moves(filter, order);
  const Holders holders(s);

  for (int i = 0; i < kColumns; ++i) {
    const Column& col = s.column(i);
    if (col.size == 0) continue;
    const Card top = col.top();
    if (s.fitsFoundation(top)) {
      const bool turns = col.size - 1 == col.down && col.down > 0;
      moves.add(turns ? 1100 + col.down : 1000,
                {StepKind::TableauToFoundation, u8(i), 0, top});
    }
  }

  // The cards some column can take right now.
  Mask takenNow = 0;
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    takenNow |= col.size > 0 ? kTakes[col.top()] : kKings;
  }

  // With one card a tap a stock card goes out only to receive a card at
  // once, so it needs a card that could come onto it: face up on the
  // tableau, in the stock, or on top of a foundation and free to come back.
  Mask home = 0;
  Mask returnable = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const int rank = s.foundation(suit);
    home |= ((Mask{1} << rank) - 1) << (13 * suit);
    if (rank > 0 && !s.isSafeToFoundation(makeCard(suit, rank))) returnable |= bit(makeCard(suit, rank));
  }
  const Mask faceUp = ((Mask{1} << kCardCount) - 1) & ~home & ~s.stockMask() & ~s.faceDownMask();
  const Mask available = faceUp | s.stockMask() | returnable;
  auto canReceive = [&](Card c) {
    return rankOf(c) > 2 && (kTakes[c] & available) != 0;  // an Ace would go home at once
  };

  Mask reachable = 0;  // stock cards that taps alone bring to the waste's top
  forEachReachableStockCard(s, [&](int index, int taps) {
    const Card c = s.stockCard(index);
    reachable |= bit(c);
    if (s.fitsFoundation(c)) moves.add(900 - taps, {StepKind::StockToFoundation, u8(index), 0, c});
    if (!(takenNow & bit(c)) || (s.draw() == 1 && !canReceive(c))) return;
    holders.forEach(c, [&](int j) {
      moves.add((rankOf(c) == 13 ? 550 : 600) - taps, {StepKind::StockToTableau, u8(index), u8(j), c});
    });
  });

  // A run moved between its two holders must let the card it leaves go
  // home or take the run's twin at once; a column emptied must take a King.
  const Mask availableNow = faceUp | reachable | returnable;
  Mask kingsFree = 0;
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    if (col.down > 0 && col.down < col.size && rankOf(col.cards[col.down]) == 13) kingsFree |= bit(col.cards[col.down]);
  }
  kingsFree |= (reachable | returnable) & kKings;

  for (int i = 0; i < kColumns; ++i) {
    const Column& col = s.column(i);
    for (int k = col.down; k < col.size; ++k) {
      const Card x = col.cards[k];
      if (!(takenNow & bit(x))) continue;
      const int count = col.size - k;
      int score;
      if (k > col.down) {
        const Card left = col.cards[k - 1];
        if (!s.fitsFoundation(left) && (kTakes[left] & ~bit(x) & availableNow) == 0) continue;
        // The run moves from one of its two possible holders to the other;
        // worth it mostly when the card it leaves can go home.
        score = s.fitsFoundation(col.cards[k - 1]) ? 700 : 100;
      } else if (k > 0) {
        score = 800 + 10 * col.down;  // uncovers a face-down card
      } else {
        if (rankOf(x) == 13 || kingsFree == 0) continue;  // a King already at the floor
        score = 300;                                      // empties the column
      }
      holders.forEach(x, [&](int j) {
        if (j != i) moves.add(score, {StepKind::TableauToTableau, u8(i), u8(j), u8(count)});
      });
    }
  }

  for (int suit = 0; suit < 4; ++suit) {
    const int rank = s.foundation(suit);
    // An Ace on the tableau can hold nothing; a safe card would go straight back.
    if (rank < 2) continue;
    const Card c = makeCard(suit, rank);
    if (s.isSafeToFoundation(c)) continue;
    // Worth trying early when it lets a column's face-up cards move off the
    // card they hide.
    int score = 50;
    for (int i = 0; i < kColumns; ++i) {
      const Column& col = s.column(i);
      if (col.down > 0 && col.down < col.size && fitsOn(col.cards[col.down], c)) score = 850;
    }
    holders.forEach(c, [&](int j) {
      moves.add(score, {StepKind::FoundationToTableau, u8(suit), u8(j), c});
    });
  }

  moves.flushInto(out);
}

bool findSafeStep(const SearchState& s, Step& step) {
  // Only the next card of each suit can go home.
  for (int suit = 0; suit < 4; ++suit) {
    const int rank = s.foundation(suit) + 1;
    if (rank > 13) continue;
    const Card c = makeCard(suit, rank);
    if (!s.isSafeToFoundation(c)) continue;
    if (s.inStock(c)) {
      // With one card a tap, taking a card out of the stock never changes
      // which others can be reached, so a safe stock card may go home at once.
      if (s.draw() != 1) continue;
      for (int q = 0; q < s.stockSize(); ++q) {
        if (s.stockCard(q) == c) {
          step = {StepKind::StockToFoundation, u8(q), 0, c};
          return true;
        }
      }
      continue;
    }
    if (s.faceDownMask() & bit(c)) continue;  // no column top
    for (int i = 0; i < kColumns; ++i) {
      if (s.column(i).top() == c) {
        step = {StepKind::TableauToFoundation, u8(i), 0, c};
        return true;
      }
    }
  }
  return false;
}

}  // namespace klondike::solver::detail
