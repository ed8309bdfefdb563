#include "move_gen.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace klondike::solver::detail {

namespace {

using Mask = std::uint64_t;
constexpr Mask bit(Card c) { return Mask{1} << c; }

std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }

// Whether x may lie on y.
constexpr bool fitsOn(Card x, Card y) { return rankOf(x) + 1 == rankOf(y) && isRed(x) != isRed(y); }

// For each card, the cards that may lie on it, and those it may lie on.
constexpr std::array<Mask, kCardCount> kTakes = [] {
  std::array<Mask, kCardCount> t{};
  for (Card y = 0; y < kCardCount; ++y)
    for (Card x = 0; x < kCardCount; ++x)
      if (fitsOn(x, y)) t[y] |= bit(x);
  return t;
}();
constexpr std::array<Mask, kCardCount> kLiesOn = [] {
  std::array<Mask, kCardCount> t{};
  for (Card y = 0; y < kCardCount; ++y)
    for (Card x = 0; x < kCardCount; ++x)
      if (fitsOn(x, y)) t[x] |= bit(y);
  return t;
}();
constexpr Mask kKings = bit(12) | bit(25) | bit(38) | bit(51);

// The cards from Three up with a card in `m` that may lie on them.
constexpr Mask receivers(Mask m) {
  constexpr Mask kSuit = 0x1FFF;
  constexpr Mask kThreeUp = 0x1FFC;
  const Mask black = (m | m >> 39) & kSuit;  // clubs and spades
  const Mask red = (m >> 13 | m >> 26) & kSuit;
  const Mask onRed = red << 1 & kThreeUp;    // black cards that take a red one
  const Mask onBlack = black << 1 & kThreeUp;
  return onRed | onBlack << 13 | onBlack << 26 | onRed << 39;
}
static_assert(receivers(bit(13 + 1)) == (bit(2) | bit(39 + 2)));  // the Two of diamonds goes on black Threes

// Where each card could be laid on the tableau right now, and what the
// columns' tops say at a glance.
class Holders {
 public:
  explicit Holders(const SearchState& s) : s_(s), tops_(s.topsMask()), empty_(s.emptyColumns()) {
    firstEmpty_ = empty_ != 0 ? __builtin_ctz(empty_) : -1;
  }

  // Columns that take x (a King goes to one empty column: all empty columns
  // are alike).
  template <typename F>
  void forEach(Card x, F&& f) const {
    if (kFacts[x].rank == 13) {
      if (firstEmpty_ >= 0) f(firstEmpty_);
      return;
    }
    // Clubs before spades, diamonds before hearts.
    for (Mask m = kLiesOn[x] & tops_; m != 0; m &= m - 1) f(s_.columnOf(static_cast<Card>(__builtin_ctzll(m))));
  }

  // The column whose top is c, or -1.
  int columnOf(Card c) const { return c < kCardCount && (tops_ >> c & 1) != 0 ? s_.columnOf(c) : -1; }
  unsigned emptyColumns() const { return empty_; }
  // The lowest face-up card of each column that still hides face-down
  // cards; few boards ask, so it is worked out when first asked for.
  Mask firstUp() const {
    if (!firstUpKnown_) {
      for (int j = 0; j < kColumns; ++j) {
        const Column& col = s_.column(j);
        if (col.down > 0 && col.down < col.size) firstUp_ |= bit(col.cards[col.down]);
      }
      firstUpKnown_ = true;
    }
    return firstUp_;
  }

 private:
  const SearchState& s_;
  Mask tops_;
  unsigned empty_;
  int firstEmpty_;
  mutable bool firstUpKnown_ = false;
  mutable Mask firstUp_ = 0;
};

// Which steps the pending duty lets through: for each kind of step, the
// columns it may start from (to the foundation) or end on (to the tableau).
class DutyFilter {
 public:
  DutyFilter(const SearchState& s, const Holders& holders) {
    const Duty duty = s.followUp().duty;
    if (duty == Duty::None) {
      allowed_.fill(kAll);
      return;
    }
    if (duty == Duty::King) {
      toTableau(holders.emptyColumns());
      return;
    }
    const int focus = holders.columnOf(s.followUp().card);
    // The card owed something has gone from the top of its column.
    blocked_ = focus < 0;
    if (blocked_) return;
    const unsigned focusBit = 1U << focus;
    if (duty == Duty::Out) {
      // Any stock step, cards laid on `card`, and moves that owe a move of
      // their own (see plainOnto); a card coming down owes one only with
      // shortcuts. Moving `card` on, or home, is left to the stock step
      // that takes it there at once.
      allowed_.fill(kAll);
      allowed_[index(StepKind::TableauToFoundation)] = 0;
      if (!s.shortcuts()) allowed_[index(StepKind::FoundationToTableau)] = focusBit;
      plainOnto_ = focusBit;
      movesFrom_ = kAll & ~focusBit;
      return;
    }
    toTableau(focusBit);
    // Lowered: bringing down another foundation card is a use too, since
    // the lower foundation may be what lets that one come down. Use: moving
    // `card` on alone is not a use (it could have moved with the run still
    // on it, and the run left it afterwards), but sending it home is.
    if (duty == Duty::Lowered) allowed_[index(StepKind::FoundationToTableau)] = kAll;
    if (duty == Duty::Use) allowed_[index(StepKind::TableauToFoundation)] = focusBit;
  }

  bool blocked() const { return blocked_; }
  // Whether a tableau move that owes nothing afterwards (it turns a
  // face-down card) may end on `column`.
  bool plainOnto(int column) const { return (plainOnto_ >> column & 1) != 0; }
  // The columns tableau moves may start from.
  unsigned movesFrom() const { return movesFrom_; }
  bool any(StepKind kind) const { return allowed_[index(kind)] != 0; }
  // The columns cards may be laid on, from the stock or the tableau alike.
  unsigned onto() const {
    assert(allowed_[index(StepKind::StockToTableau)] == allowed_[index(StepKind::TableauToTableau)]);
    return allowed_[index(StepKind::TableauToTableau)] & ((1U << kColumns) - 1);
  }
  bool allows(const Step& step) const {
    const int column = step.kind == StepKind::TableauToFoundation ? step.a : step.b;
    return (allowed_[index(step.kind)] >> column & 1) != 0;
  }

 private:
  static constexpr unsigned kAll = 0xFF;
  static constexpr int index(StepKind kind) { return static_cast<int>(kind); }
  void toTableau(unsigned columns) {
    allowed_[index(StepKind::StockToTableau)] = columns;
    allowed_[index(StepKind::TableauToTableau)] = columns;
    allowed_[index(StepKind::FoundationToTableau)] = columns;
  }

  // By StepKind; stock cards going home have no column, so theirs is all or none.
  std::array<unsigned, 5> allowed_{};
  unsigned plainOnto_ = kAll;
  unsigned movesFrom_ = kAll;
  bool blocked_ = false;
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

// The foundation tops that are not safe there (see isSafeToFoundation),
// worked out without a branch per suit.
Mask unsafeTops(const SearchState& s) {
  const std::array<int, 4> f{s.foundation(0), s.foundation(1), s.foundation(2), s.foundation(3)};
  // Boards searched one after another mostly share their foundations.
  thread_local unsigned lastKey = ~0U;
  thread_local Mask last = 0;
  const unsigned key = static_cast<unsigned>(f[0] | f[1] << 4 | f[2] << 8 | f[3] << 12);
  if (key == lastKey) return last;
  const int black = std::min(f[0], f[3]);
  const int red = std::min(f[1], f[2]);
  Mask m = 0;
  for (int suit = 0; suit < 4; ++suit) {
    const int rank = f[suit];
    const int otherColour = suit == 0 || suit == 3 ? red : black;
    const bool unsafe = (rank > 2) & ((otherColour < rank - 1) | (f[3 - suit] < rank - 2));
    m |= static_cast<Mask>(unsafe) << ((13 * suit + rank - 1) & 63);
  }
  lastKey = key;
  last = m;
  return m;
}

}  // namespace

void generateSteps(const SearchState& s, std::vector<Step>& out, StepOrder& order) {
  assert(s.recordsAgree());
  const Holders holders(s);
  const DutyFilter filter(s, holders);
  if (filter.blocked()) return;
  Candidates moves(filter, order);

  // The next card of each suit fits a foundation; a foundation top that is
  // not safe there may come back down.
  const Mask nextHome = s.nextHomeMask();
  const Mask returnable = unsafeTops(s);
  auto fitsHome = [&](Card c) { return (nextHome & bit(c)) != 0; };

  // Column tops that fit a foundation, in column order.
  unsigned homeColumns = 0;
  if (filter.any(StepKind::TableauToFoundation))
    for (Mask m = s.topsMask() & nextHome; m != 0; m &= m - 1)
      homeColumns |= 1U << holders.columnOf(static_cast<Card>(__builtin_ctzll(m)));
  for (; homeColumns != 0; homeColumns &= homeColumns - 1) {
    const int i = __builtin_ctz(homeColumns);
    const Column& col = s.column(i);
    const bool turns = col.size - 1 == col.down && col.down > 0;
    moves.add(turns ? 1100 + col.down : 1000, {StepKind::TableauToFoundation, u8(i), 0, col.top()});
  }

  // The cards some column can take right now, of those the duty lets cards onto.
  Mask takenNow = 0;
  if (const unsigned onto = filter.onto(); onto == (1U << kColumns) - 1) {
    takenNow = holders.emptyColumns() != 0 ? kKings : 0;
    for (Mask m = s.topsMask(); m != 0; m &= m - 1) takenNow |= kTakes[__builtin_ctzll(m)];
  } else {
    for (unsigned m = onto; m != 0; m &= m - 1) {
      const Column& col = s.column(__builtin_ctz(m));
      takenNow |= col.size > 0 ? kTakes[col.top()] : kKings;
    }
  }

  // With one card a tap a stock card goes out only to receive a card at
  // once, so it needs a card that could come onto it: face up on the
  // tableau, in the stock, or on top of a foundation and free to come back.
  const Mask faceUp = ((Mask{1} << kCardCount) - 1) & ~s.homeMask() & ~s.stockMask() & ~s.faceDownMask();
  const Mask available = faceUp | s.stockMask() | returnable;
  auto canReceive = [&](Card c) {
    return rankOf(c) > 2 && (kTakes[c] & available) != 0;  // an Ace would go home at once
  };

  const bool stockHome = filter.any(StepKind::StockToFoundation);
  const bool stockOut = filter.any(StepKind::StockToTableau);
  // Drawing one, a card worth putting out must also be able to receive.
  const Mask wanted = (stockHome ? nextHome : 0) | (stockOut ? takenNow & (s.draw() == 1 ? receivers(available) : ~Mask{0}) : 0);
  auto stockSteps = [&](int index, int taps) __attribute__((always_inline)) {
    const Card c = s.stockCard(index);
    if (fitsHome(c)) moves.add(900 - taps, {StepKind::StockToFoundation, u8(index), 0, c});
    if (!(takenNow & bit(c)) || (s.draw() == 1 && !canReceive(c))) return;
    holders.forEach(c, [&](int j) {
      moves.add((rankOf(c) == 13 ? 550 : 600) - taps, {StepKind::StockToTableau, u8(index), u8(j), c});
    });
  };
  // Stock cards that taps alone bring to the waste's top.
  Mask reachable = 0;
  if (s.draw() == 1) {
    // All of them, in stock order from the waste's top on, and the tap that
    // turns the waste back shows no card. Only the few cards worth a look
    // are visited, by their place in the stock.
    reachable = s.stockMask();
    const int n = s.stockSize();
    const int pos = s.stockPos();
    Mask places = 0;
    for (Mask m = reachable & wanted; m != 0; m &= m - 1)
      places |= Mask{1} << s.stockIndexOf(static_cast<Card>(__builtin_ctzll(m)));
    const Mask before = pos > 0 ? (Mask{1} << (pos - 1)) - 1 : 0;  // come round after the turn-back
    for (Mask m = places & ~before; m != 0; m &= m - 1) {
      const int index = __builtin_ctzll(m);
      stockSteps(index, pos > 0 ? index - pos + 1 : index + 1);
    }
    for (Mask m = places & before; m != 0; m &= m - 1) {
      const int index = __builtin_ctzll(m);
      stockSteps(index, n - pos + 2 + index);
    }
  } else {
    forEachReachableStockCard(s, [&](int index, int taps) {
      reachable |= bit(s.stockCard(index));
      if (wanted & bit(s.stockCard(index))) stockSteps(index, taps);
    });
  }

  // A run moved between its two holders must let the card it leaves go
  // home or take the run's twin at once; a column emptied must take a King.
  const Mask availableNow = faceUp | reachable | returnable;
  auto kingsFree = [&] { return ((holders.firstUp() | reachable | returnable) & kKings) != 0; };

  // The face-up cards some column can take, by column and from the bottom up.
  std::array<Mask, kColumns> moverDepths{};
  unsigned moverColumns = 0;
  if (filter.any(StepKind::TableauToTableau))
    for (Mask m = faceUp & takenNow; m != 0; m &= m - 1) {
      const Card x = static_cast<Card>(__builtin_ctzll(m));
      moverDepths[s.columnOf(x)] |= Mask{1} << s.depthOf(x);
      moverColumns |= 1U << s.columnOf(x);
    }
  for (moverColumns &= filter.movesFrom(); moverColumns != 0; moverColumns &= moverColumns - 1) {
    const int i = __builtin_ctz(moverColumns);
    const Column& col = s.column(i);
    for (Mask depths = moverDepths[i]; depths != 0; depths &= depths - 1) {
      const int k = __builtin_ctzll(depths);
      const Card x = col.cards[k];
      const int count = col.size - k;
      int score;
      bool plain = false;  // owes nothing afterwards
      if (k > col.down) {
        const Card left = col.cards[k - 1];
        const bool leftHome = fitsHome(left);
        if (!leftHome && (kTakes[left] & ~bit(x) & availableNow) == 0) continue;
        // The run moves from one of its two possible holders to the other;
        // worth it mostly when the card it leaves can go home.
        score = leftHome ? 700 : 100;
      } else if (k > 0) {
        score = 800 + 10 * col.down;  // uncovers a face-down card
        plain = true;
      } else {
        if (rankOf(x) == 13 || !kingsFree()) continue;  // a King already at the floor
        score = 300;                                      // empties the column
      }
      holders.forEach(x, [&](int j) {
        if (j != i && (!plain || filter.plainOnto(j)))
          moves.add(score, {StepKind::TableauToTableau, u8(i), u8(j), u8(count)});
      });
    }
  }

  // An Ace on the tableau can hold nothing, and a safe card would go
  // straight back: only the returnable tops, never Aces or Twos.
  if (filter.any(StepKind::FoundationToTableau)) {
    for (Mask m = returnable; m != 0; m &= m - 1) {  // by suit
      const Card c = static_cast<Card>(__builtin_ctzll(m));
      const int suit = kFacts[c].suit;
      // Worth trying early when it lets a column's face-up cards move off the
      // card they hide.
      const int score = (holders.firstUp() & kTakes[c]) != 0 ? 850 : 50;
      holders.forEach(c, [&](int j) {
        moves.add(score, {StepKind::FoundationToTableau, u8(suit), u8(j), c});
      });
    }
  }

  moves.flushInto(out);
}

bool findSafeStepAmong(const SearchState& s, Mask candidates, Step& step) {
  for (Mask m = candidates; m != 0; m &= m - 1) {
    const Card c = static_cast<Card>(__builtin_ctzll(m));
    if (!s.isSafeToFoundation(c)) continue;
    if (s.inStock(c)) {
      step = {StepKind::StockToFoundation, u8(s.stockIndexOf(c)), 0, c};
      return true;
    }
    if (s.topsMask() & bit(c)) {
      step = {StepKind::TableauToFoundation, u8(s.columnOf(c)), 0, c};
      return true;
    }
  }
  return false;
}

}  // namespace klondike::solver::detail
