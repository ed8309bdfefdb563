#include "search_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "lower_of_suit.h"

namespace klondike::solver::detail {

namespace {
constexpr const Zobrist& Z() { return kZobrist; }
constexpr std::uint64_t bit(Card c) { return std::uint64_t{1} << c; }
constexpr std::uint64_t kKings = bit(12) | bit(25) | bit(38) | bit(51);

// onDownMask() and aboveLowerMask() of one column, worked out afresh.
void onDownOf(const Column& col, std::uint64_t& onDown, std::uint64_t& aboveLower) {
  if (col.down == 0) return;
  const int last = std::min<int>(col.down, col.size - 1);
  std::uint64_t seen = bit(col.cards[0]);
  for (int k = 1; k <= last; ++k) {
    const Card c = col.cards[k];
    const std::uint64_t b = bit(c) & ~kKings;
    onDown |= b;
    if (seen & kLowerOfSuit[c]) aboveLower |= b;
    seen |= bit(c);
  }
}
}  // namespace

bool SearchState::load(const Position& position, int draw) {
  if (!position.validate().empty() || (draw != 1 && draw != 3)) return false;
  draw_ = draw;
  hash_ = 0;
  faceDownMask_ = 0;
  topsMask_ = 0;
  bottomsMask_ = 0;
  occupied_ = 0;
  onDownMask_ = 0;
  aboveLowerMask_ = 0;
  for (int i = 0; i < kColumns; ++i) {
    Column& col = columns_[i];
    const auto& cards = position.tableau[i];
    col.size = static_cast<std::uint8_t>(cards.size());
    col.down = static_cast<std::uint8_t>(position.faceDown[i]);
    std::copy(cards.begin(), cards.end(), col.cards.begin());
    for (int k = 0; k < col.size; ++k) {
      place_[col.cards[k]] = placeAt(i, k);
      beneath_[lanes::laneOf(col.cards[k])] = k > 0 ? lanes::laneBit(col.cards[k - 1]) : 0;
      if (k < col.down) faceDownMask_ |= std::uint64_t{1} << col.cards[k];
    }
    for (int k = 0; k < col.size; ++k)
      hash_ ^= Z().column[col.cards[k]][col.below(k)] ^ (k < col.down ? Z().faceDown[col.cards[k]] : 0);
    if (col.size > 0) {
      topsMask_ |= bit(col.top());
      bottomsMask_ |= bit(col.cards[0]);
      occupied_ |= 1U << i;
    }
    onDownOf(col, onDownMask_, aboveLowerMask_);
  }
  stockSize_ = 0;
  for (Card c : position.waste) stock_[stockSize_++] = c;
  for (auto it = position.stock.rbegin(); it != position.stock.rend(); ++it) stock_[stockSize_++] = *it;
  stockPos_ = static_cast<int>(position.waste.size());
  stockMask_ = 0;
  for (int i = 0; i < stockSize_; ++i) {
    hash_ ^= Z().stock[stock_[i]];
    stockMask_ |= std::uint64_t{1} << stock_[i];
  }
  hash_ ^= Z().stockPos[canonicalStockPos()];
  followUp_ = {};
  dutyKey_ = 0;
  foundation_ = {};
  for (const auto& pile : position.foundations)
    if (!pile.empty()) foundation_[suitOf(pile.front())] = static_cast<int>(pile.size());
  homeMask_ = 0;
  nextHomeMask_ = 0;
  for (int suit = 0; suit < 4; ++suit) {
    homeMask_ |= ((std::uint64_t{1} << foundation_[suit]) - 1) << (13 * suit);
    if (foundation_[suit] < 13) nextHomeMask_ |= bit(makeCard(suit, foundation_[suit] + 1));
  }
  return true;
}

void SearchState::raiseFoundation(int suit) {
  const Card c = makeCard(suit, ++foundation_[suit]);
  homeMask_ |= bit(c);
  nextHomeMask_ &= ~bit(c);
  if (kFacts[c].rank < 13) nextHomeMask_ |= bit(c + 1);
}

void SearchState::lowerFoundation(int suit) {
  const Card c = makeCard(suit, foundation_[suit]--);
  homeMask_ &= ~bit(c);
  if (kFacts[c].rank < 13) nextHomeMask_ &= ~bit(c + 1);
  nextHomeMask_ |= bit(c);
}

int SearchState::canonicalStockPos(int pos, int size) const {
  // draw_ is 1 or 3: a constant divisor is a multiply, not a division.
  if (draw_ == 1 || pos % 3 == 0 || pos == size) return 0;
  return pos;
}

void SearchState::setStockPos(int pos) {
  hash_ ^= Z().stockPos[canonicalStockPos()];
  stockPos_ = pos;
  hash_ ^= Z().stockPos[canonicalStockPos()];
}

void SearchState::leaveOnDown(Card c) {
  onDownMask_ &= ~bit(c);
  aboveLowerMask_ &= ~bit(c);
}

// Only undo brings a card back there, onto a card just turned face down again.
void SearchState::comeToOnDown(const Column& col, Card c) {
  if (bit(c) & kKings) return;
  onDownMask_ |= bit(c);
  std::uint64_t below = 0;
  for (int k = 0; k < col.down; ++k) below |= bit(col.cards[k]);
  if (below & kLowerOfSuit[c]) aboveLowerMask_ |= bit(c);
}

void SearchState::push(Column& col, Card c) {
  if (col.size == col.down && col.down > 0) comeToOnDown(col, c);
  if (col.size > 0) {
    const Card under = col.cards[col.size - 1];
    hash_ ^= Z().column[c][under];
    beneath_[lanes::laneOf(c)] = lanes::laneBit(under);
    topsMask_ ^= bit(under) | bit(c);
  } else {
    hash_ ^= Z().column[c][Zobrist::kFloor];
    beneath_[lanes::laneOf(c)] = 0;
    topsMask_ |= bit(c);
    bottomsMask_ |= bit(c);
    occupied_ |= columnBit(col);
  }
  place_[c] = placeAt(static_cast<int>(&col - columns_.data()), col.size);
  col.cards[col.size++] = c;
}

void SearchState::pop(Column& col) {
  --col.size;
  const Card c = col.cards[col.size];
  if (col.size == col.down && col.down > 0) leaveOnDown(c);
  if (col.size > 0) {
    const Card under = col.cards[col.size - 1];
    hash_ ^= Z().column[c][under];
    topsMask_ ^= bit(under) | bit(c);
  } else {
    hash_ ^= Z().column[c][Zobrist::kFloor];
    topsMask_ &= ~bit(c);
    bottomsMask_ &= ~bit(c);
    occupied_ &= ~columnBit(col);
  }
}

void SearchState::turnIfNeeded(Column& col, StepUndo& u) {
  if (col.size > 0 && col.down == col.size) {
    const int i = col.size - 1;
    hash_ ^= Z().faceDown[col.cards[i]];
    --col.down;
    faceDownMask_ &= ~(std::uint64_t{1} << col.cards[i]);
    u.turned = true;
  }
}

void SearchState::unturn(Column& col) {
  const int i = col.size - 1;
  hash_ ^= Z().faceDown[col.cards[i]];
  ++col.down;
  faceDownMask_ |= std::uint64_t{1} << col.cards[i];
}

void SearchState::removeFromStock(int index, StepUndo& u) {
  u.stockPos = static_cast<std::uint8_t>(stockPos_);
  hash_ ^= Z().stock[stock_[index]] ^ Z().stockPos[canonicalStockPos()];
  stockMask_ &= ~(std::uint64_t{1} << stock_[index]);
  if (stockSize_ - index - 1 <= kStockSlack) {
    std::array<Card, kStockSlack> block;
    std::memcpy(block.data(), stock_.data() + index + 1, kStockSlack);
    std::memcpy(stock_.data() + index, block.data(), kStockSlack);
  } else {
    std::copy(stock_.begin() + index + 1, stock_.begin() + stockSize_, stock_.begin() + index);
  }
  --stockSize_;
  stockPos_ = index;
  hash_ ^= Z().stockPos[canonicalStockPos()];
}

void SearchState::restoreToStock(int index, Card c, const StepUndo& u) {
  hash_ ^= Z().stockPos[canonicalStockPos()];
  if (stockSize_ - index <= kStockSlack) {
    std::array<Card, kStockSlack> block;
    std::memcpy(block.data(), stock_.data() + index, kStockSlack);
    std::memcpy(stock_.data() + index + 1, block.data(), kStockSlack);
  } else {
    std::copy_backward(stock_.begin() + index, stock_.begin() + stockSize_, stock_.begin() + stockSize_ + 1);
  }
  stock_[index] = c;
  stockMask_ |= std::uint64_t{1} << c;
  ++stockSize_;
  stockPos_ = u.stockPos;
  hash_ ^= Z().stock[c] ^ Z().stockPos[canonicalStockPos()];
}

namespace {
// The keys of the duties, none for owing nothing: a lookup without branches.
// Their low half is zero, so a board owing a move hashes to the same table
// line as the board owing nothing, which is looked up just before it: one
// cache miss instead of two. Two positions with different boards still
// differ in all 64 bits of their hash.
constexpr std::uint64_t kLineBits = 0xFFFF'FFFF;
constexpr auto kDutyKeys = [] {
  auto keys = kZobrist.followUp;
  keys[static_cast<int>(Duty::None)].fill(0);
  keys[static_cast<int>(Duty::Out)].fill(0);  // hashes as owing nothing (see Duty::Out)
  for (auto& cards : keys)
    for (auto& key : cards) key &= ~kLineBits;
  return keys;
}();
// Two duties on one board must not hash alike.
constexpr bool dutyKeysDistinct() {
  constexpr int out = static_cast<int>(Duty::Out);
  for (int d = 1; d < kDutyKinds; ++d)
    for (int c = 0; c <= kCardCount && d != out; ++c) {
      if (kDutyKeys[d][c] == 0) return false;
      for (int e = d; e < kDutyKinds && e != out; ++e)
        for (int k = e == d ? c + 1 : 0; k <= kCardCount; ++k)
          if (kDutyKeys[d][c] == kDutyKeys[e][k]) return false;
    }
  return true;
}
static_assert(dutyKeysDistinct());
std::uint64_t dutyKey(FollowUp x) {
  return kDutyKeys[static_cast<int>(x.duty)][std::min<int>(x.card, kCardCount)];  // kNoCard: the last key
}

// Moves a run of `count` cards from one column's cards to another's. Runs
// are short, so a fixed block beats a call to memmove; the bytes copied past
// the run lie beyond the column's top and are never read.
constexpr int kRunBlock = 16;
void copyRun(const Card* from, Card* to, int count, int fromRoom, int toRoom) {
  if (count <= kRunBlock && fromRoom >= kRunBlock && toRoom >= kRunBlock) {
    std::array<Card, kRunBlock> block;
    std::memcpy(block.data(), from, kRunBlock);
    std::memcpy(to, block.data(), kRunBlock);
  } else {
    std::copy(from, from + count, to);
  }
}
}  // namespace

bool SearchState::recordsAgree() const {
  std::uint64_t tops = 0, bottoms = 0, faceDown = 0, stock = 0, home = 0, next = 0, onDown = 0, aboveLower = 0;
  unsigned occupied = 0;
  for (int i = 0; i < kColumns; ++i) {
    const Column& col = columns_[i];
    if (col.size == 0) continue;
    onDownOf(col, onDown, aboveLower);
    tops |= bit(col.top());
    bottoms |= bit(col.cards[0]);
    occupied |= 1U << i;
    for (int k = 0; k < col.down; ++k) faceDown |= bit(col.cards[k]);
    for (int k = 0; k < col.size; ++k)
      if (columnOf(col.cards[k]) != i || depthOf(col.cards[k]) != k) return false;
  }
  for (int i = 0; i < stockSize_; ++i) stock |= bit(stock_[i]);
  for (int suit = 0; suit < 4; ++suit) {
    home |= ((std::uint64_t{1} << foundation_[suit]) - 1) << (13 * suit);
    if (foundation_[suit] < 13) next |= bit(makeCard(suit, foundation_[suit] + 1));
  }
  return tops == topsMask_ && bottoms == bottomsMask_ && occupied == occupied_ && faceDown == faceDownMask_ &&
         stock == stockMask_ && home == homeMask_ && next == nextHomeMask_ && dutyKey(followUp_) == dutyKey_ &&
         onDown == onDownMask_ && aboveLower == aboveLowerMask_;
}

FollowUp SearchState::stockOutDuty(Card c) const {
  if (draw_ == 1) return {Duty::Cover, c};
  // Drawing three, taking a card out changes which others come round, which
  // is worth something in itself: the next move may take another out.
  const bool free = followUp_.duty == Duty::None || followUp_.duty == Duty::Out;
  return free ? FollowUp{Duty::Out, c} : FollowUp{};
}

void SearchState::setFollowUp(FollowUp f) {
  const std::uint64_t key = dutyKey(f);
  hash_ ^= dutyKey_ ^ key;
  dutyKey_ = key;
  followUp_ = f;
}

// Each move also sets the duty it leaves, in the same switch.
// The top `count` cards of column `a` onto column `b`, face up; undo moves
// them back the same way.
void SearchState::moveRun(int a, int b, int count) {
  Column& from = columns_[a];
  Column& to = columns_[b];
  const int base = from.size - count;
  const Card x = from.cards[base];
  hash_ ^= Z().column[x][from.below(base)] ^ Z().column[x][to.size > 0 ? to.top() : Zobrist::kFloor];
  beneath_[lanes::laneOf(x)] = to.size > 0 ? lanes::laneBit(to.top()) : 0;
  // The run's top stays a top; the card it leaves becomes one, the card it covers stops being one.
  if (to.size > 0) topsMask_ &= ~bit(to.top());
  if (base > 0) topsMask_ |= bit(from.cards[base - 1]);
  // The run's base was a floor card if it empties its column, and is one if it fills an empty one.
  if ((base == 0) != (to.size == 0)) bottomsMask_ ^= bit(x);
  if (base == from.down && base > 0) leaveOnDown(x);
  if (to.size == to.down && to.size > 0) comeToOnDown(to, x);
  occupied_ |= 1U << b;
  if (base == 0) occupied_ &= ~(1U << a);
  copyRun(from.cards.data() + base, to.cards.data() + to.size, count, kCardCount - base, kCardCount - to.size);
  for (int k = 0, place = placeAt(b, to.size); k < count; ++k, place += 1 << 8)
    place_[to.cards[to.size + k]] = static_cast<std::uint16_t>(place);
  to.size = static_cast<std::uint8_t>(to.size + count);
  from.size = static_cast<std::uint8_t>(base);
}

StepUndo SearchState::apply(const Step& step) {
  StepUndo u;
  u.stockPos = static_cast<std::uint8_t>(stockPos_);
  u.followUp = followUp_;
  switch (step.kind) {
    case StepKind::TableauToFoundation: {
      // Moves home keep a pending duty (safe moves are played in between),
      // unless the card owed something goes home itself.
      if (followUp_.card == step.c) setFollowUp({});
      Column& col = columns_[step.a];
      const Card c = col.top();
      pop(col);
      raiseFoundation(kFacts[c].suit);
      turnIfNeeded(col, u);
      break;
    }
    case StepKind::StockToFoundation:
      if (followUp_.card == step.c || followUp_.duty == Duty::Out) setFollowUp({});
      removeFromStock(step.a, u);
      raiseFoundation(kFacts[step.c].suit);
      break;
    case StepKind::StockToTableau:
      setFollowUp(stockOutDuty(step.c));
      removeFromStock(step.a, u);
      push(columns_[step.b], step.c);
      break;
    case StepKind::TableauToTableau: {
      Column& from = columns_[step.a];
      const int base = from.size - step.c;
      if (base == 0) {
        setFollowUp({Duty::King, kNoCard});
      } else if (base > from.down) {
        setFollowUp({Duty::Use, from.cards[base - 1]});
      } else {
        setFollowUp({});  // uncovers a face-down card
      }
      moveRun(step.a, step.b, step.c);
      turnIfNeeded(from, u);
      break;
    }
    case StepKind::FoundationToTableau: {
      setFollowUp(shortcuts_ ? FollowUp{Duty::Lowered, step.c} : FollowUp{});
      const Card c = makeCard(step.a, foundation_[step.a]);
      lowerFoundation(step.a);
      push(columns_[step.b], c);
      break;
    }
  }
  return u;
}

namespace {
// isSafeToFoundation for foundations `f`.
bool safeUnder(const std::array<int, 4>& f, Card c) {
  const CardFacts& facts = kFacts[c];
  if (facts.rank <= 2) return true;
  return f[facts.otherColour[0]] >= facts.rank - 1 && f[facts.otherColour[1]] >= facts.rank - 1 &&
         f[facts.sameColour] >= facts.rank - 2;
}
}  // namespace

bool SearchState::keysAfter(const Step& step, std::uint64_t& hash, std::uint64_t& board) const {
  std::uint64_t h = hash_;
  std::uint64_t tops = topsMask_;
  std::uint64_t stock = stockMask_;
  std::uint64_t next = nextHomeMask_;
  std::array<int, 4> f = foundation_;
  FollowUp duty;
  // The top card of `from` leaves it; the one below, if face down, turns.
  auto uncover = [&](const Column& from, int base) {
    if (base == 0) return;
    tops |= bit(from.cards[base - 1]);
    if (from.down == base) h ^= Z().faceDown[from.cards[base - 1]];
  };
  auto raise = [&](Card c) {
    // The next card of its suit takes its place among the cards that fit home.
    ++f[kFacts[c].suit];
    next &= ~bit(c);
    if (kFacts[c].rank < 13) next |= bit(c + 1);
    // Going home settles a duty owed by the card itself, and keeps any other.
    if (followUp_.card != c) duty = followUp_;
  };
  auto takeFromStock = [&](int index, Card c) {
    h ^= Z().stock[c] ^ Z().stockPos[canonicalStockPos()] ^ Z().stockPos[canonicalStockPos(index, stockSize_ - 1)];
    stock &= ~bit(c);
  };
  // `c` comes to lie on `to`, and `top` ends on top there.
  auto layOn = [&](const Column& to, Card c, Card top) {
    h ^= Z().column[c][to.size > 0 ? to.top() : Zobrist::kFloor];
    if (to.size > 0) tops &= ~bit(to.top());
    tops |= bit(top);
  };
  switch (step.kind) {
    case StepKind::TableauToFoundation: {
      const Column& from = columns_[step.a];
      const Card c = step.c;
      h ^= Z().column[c][from.below(from.size - 1)];
      tops &= ~bit(c);
      uncover(from, from.size - 1);
      raise(c);
      break;
    }
    case StepKind::StockToFoundation:
      takeFromStock(step.a, step.c);
      raise(step.c);
      if (duty.duty == Duty::Out) duty = {};
      break;
    case StepKind::StockToTableau:
      duty = stockOutDuty(step.c);
      takeFromStock(step.a, step.c);
      layOn(columns_[step.b], step.c, step.c);
      break;
    case StepKind::TableauToTableau: {
      const Column& from = columns_[step.a];
      const int base = from.size - step.c;
      if (base == 0) {
        duty = {Duty::King, kNoCard};
      } else if (base > from.down) {
        duty = {Duty::Use, from.cards[base - 1]};
      }
      const Card x = from.cards[base];
      h ^= Z().column[x][from.below(base)];
      layOn(columns_[step.b], x, from.top());
      uncover(from, base);
      break;
    }
    case StepKind::FoundationToTableau: {
      if (shortcuts_) duty = {Duty::Lowered, step.c};
      const Card c = step.c;
      --f[step.a];
      next &= kFacts[c].rank < 13 ? ~bit(c + 1) : ~std::uint64_t{0};
      next |= bit(c);
      layOn(columns_[step.b], c, c);
      break;
    }
  }
  // A safe move follows only if one of the next cards home lies free then.
  const std::uint64_t free = tops | (draw_ == 1 ? stock : 0);
  for (std::uint64_t m = next & free; m != 0; m &= m - 1)
    if (safeUnder(f, static_cast<Card>(__builtin_ctzll(m)))) return false;
  const std::uint64_t key = dutyKey(duty);
  hash = h ^ dutyKey_ ^ key;
  board = duty.duty == Duty::None ? 0 : hash ^ key;
  return true;
}

void SearchState::undo(const Step& step, const StepUndo& u) {
  setFollowUp(u.followUp);
  switch (step.kind) {
    case StepKind::TableauToFoundation: {
      Column& col = columns_[step.a];
      if (u.turned) unturn(col);
      lowerFoundation(kFacts[step.c].suit);
      push(col, step.c);
      break;
    }
    case StepKind::StockToFoundation:
      lowerFoundation(kFacts[step.c].suit);
      restoreToStock(step.a, step.c, u);
      break;
    case StepKind::StockToTableau:
      pop(columns_[step.b]);
      restoreToStock(step.a, step.c, u);
      break;
    case StepKind::TableauToTableau: {
      if (u.turned) unturn(columns_[step.a]);
      moveRun(step.b, step.a, step.c);
      break;
    }
    case StepKind::FoundationToTableau:
      pop(columns_[step.b]);
      raiseFoundation(step.a);
      break;
  }
}

}  // namespace klondike::solver::detail
