// The stuck test's optimistic model against a plain version of its rules:
// card by card, round after round from the board itself, until nothing
// changes. The model takes shortcuts (whole suits at once, rounds of the
// plain run reused for runs with a frozen card), and none may change what
// it finds.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "deadlock.h"
#include "holder_pairs.h"
#include "klondike_solver/random_deal.h"
#include "move_gen.h"
#include "relaxation.h"
#include "search_state.h"
#include "stock_reach.h"

namespace klondike::solver::testing {
namespace {

using detail::Relaxation;
using detail::SearchState;
using Mask = std::uint64_t;

constexpr Mask bit(Card c) { return Mask{1} << c; }
constexpr Mask kAll = (Mask{1} << kCardCount) - 1;

// The rules one card at a time. A card lying on another gets off when it is
// face up or a top, and has a holder that can be a top (a King: an empty
// column), or is a top whose next lower card can get home; the card beneath
// then can be a top. Stock cards come out onto a holder; foundation cards
// come down onto one from the top of their pile; a column empties when its
// floor card leaves; `frozen` never leaves its place nor goes home.
Relaxation::Reach plainRules(const SearchState& s, Card frozen) {
  Mask top = s.topsMask();
  Mask home = s.homeMask();
  bool empty = s.emptyColumns() != 0;
  const auto holder = [&](Card c, bool kingsToEmpty) {
    if (rankOf(c) == 13) return kingsToEmpty && empty;
    for (int suit = 0; suit < 4; ++suit) {
      const Card h = makeCard(suit, rankOf(c) + 1);
      if (isRed(h) != isRed(c) && (top & bit(h))) return true;
    }
    return false;
  };
  const auto nextHome = [&](Card c) { return rankOf(c) == 1 || (home & bit(c - 1)); };
  for (bool changed = true; changed;) {
    const Mask topBefore = top;
    const Mask homeBefore = home;
    const bool emptyBefore = empty;
    for (Card c = 0; c < kCardCount; ++c)
      if (s.inStock(c) && holder(c, true)) top |= bit(c);
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = s.foundation(suit); rank >= 1 && holder(makeCard(suit, rank), true); --rank)
        top |= bit(makeCard(suit, rank));
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank) {
        const Card c = makeCard(suit, rank);
        if (home & bit(c)) continue;
        if (!s.inStock(c) && !(c != frozen && (top & bit(c)))) break;
        home |= bit(c);
      }
    for (int j = 0; j < kColumns; ++j) {
      const detail::Column& col = s.column(j);
      for (int k = 0; k < col.size; ++k) {
        const Card c = col.cards[k];
        const bool free = k >= col.down || (top & bit(c));
        const bool leaves = holder(c, k > 0) || ((top & bit(c)) && nextHome(c));
        if (c == frozen || !free || !leaves) continue;
        if (k > 0) top |= bit(col.cards[k - 1]);
        else empty = true;
      }
    }
    changed = top != topBefore || home != homeBefore || empty != emptyBefore;
  }
  return {top, home};
}

// Boards along random walks from seeded deals, stuck ones among them.
std::vector<SearchState> walkedBoards(int draw) {
  std::vector<SearchState> boards;
  std::uint64_t rng = 0x9E3779B97F4A7C15ULL;
  for (int seed = 1; seed <= 40; ++seed) {
    SearchState s;
    EXPECT_TRUE(s.load(*Position::fromDeal(randomDeal(static_cast<std::uint64_t>(seed))), draw));
    detail::StepOrder order;
    std::vector<detail::Step> steps;
    for (int move = 0; move < 80; ++move) {
      boards.push_back(s);
      steps.clear();
      detail::generateSteps(s, steps, order);
      if (steps.empty()) break;
      rng ^= rng << 13;
      rng ^= rng >> 7;
      rng ^= rng << 17;
      s.apply(steps[rng % steps.size()]);
    }
  }
  return boards;
}

class RelaxationRules : public ::testing::TestWithParam<int> {};

TEST_P(RelaxationRules, FindsWhatThePlainRulesFind) {
  int stuck = 0;
  for (const SearchState& s : walkedBoards(GetParam())) {
    Relaxation relaxation(s);
    const bool allHome = relaxation.allGetHome();
    ASSERT_EQ(allHome, plainRules(s, kNoCard).home == kAll);
    stuck += allHome ? 0 : 1;
    for (Card c = 0; c < kCardCount; ++c) {
      const Relaxation::Reach want = plainRules(s, c);
      const Relaxation::Reach got = relaxation.run(c);
      ASSERT_EQ(got.top, want.top) << "frozen " << cardName(c);
      ASSERT_EQ(got.home, want.home) << "frozen " << cardName(c);
      // What the plain run found before the card moved is part of it.
      const Relaxation::Reach early = relaxation.foundWhileFrozen(c);
      ASSERT_EQ(early.top & ~want.top, 0U) << "frozen " << cardName(c);
      ASSERT_EQ(early.home & ~want.home, 0U) << "frozen " << cardName(c);
    }
  }
  // The walks must reach boards the model calls stuck, or half of it goes
  // unchecked.
  EXPECT_GT(stuck, 0);
}

// The quick rules as the search asks them: drawing three, only the stock
// cards that can come round.
bool cheapRulesFindStuck(const SearchState& s) {
  const detail::StockReach stock(s);
  Relaxation relaxation(s, &stock);
  return !relaxation.allGetHome() || detail::HolderPairs(s, relaxation).lacking();
}

TEST_P(RelaxationRules, RecentAnswersAreKeptForTheBoardAlone) {
  // Answers are kept by the board (and drawing three, where some stock
  // cards stay out of reach, by those the pointer brings round): one kept
  // for another board, or for a board that differs in what the test reads,
  // would show here.
  for (const SearchState& walked : walkedBoards(GetParam())) {
    SearchState s = walked;
    s.setShortcuts(true);  // the buried-card test finds lost walks the quick rules miss
    ASSERT_EQ(detail::provablyStuck(s), cheapRulesFindStuck(s));
    if (s.stockSize() > 0) s.setStockPos((s.stockPos() + 1) % (s.stockSize() + 1));
    ASSERT_EQ(detail::provablyStuck(s), cheapRulesFindStuck(s));
  }
}

INSTANTIATE_TEST_SUITE_P(Draws, RelaxationRules, ::testing::Values(1, 3));

}  // namespace
}  // namespace klondike::solver::testing
