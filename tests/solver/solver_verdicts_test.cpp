// The solver's verdicts, won and lost, against a search that prunes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>

#include "board_text.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"
#include "reference_search.h"
#include "replayer.h"

namespace klondike::solver::testing {
namespace {

constexpr std::uint64_t kSolverStates = 2'000'000;
// Enough for the reference to win nearly every won board here and to get
// through about half of the lost ones.
constexpr std::size_t kReferencePositions = 8'000;
// The boards built by hand are small enough to search to the end.
constexpr std::size_t kHandBuiltPositions = 1'000'000;

// A random deal with each suit already home up to its height (clubs,
// diamonds, hearts, spades), one suit a pile. The cards left keep their
// places and order; a column whose face-up card went home shows the card now
// on top.
Position withCardsHome(std::uint64_t seed, const std::array<int, 4>& height) {
  const auto deal = randomDeal(seed);
  Position p = *Position::fromDeal(deal);
  auto home = [&height](Card c) { return rankOf(c) <= height[suitOf(c)]; };
  for (int j = 0; j < kColumns; ++j) {
    std::vector<Card> kept;
    int down = 0;
    for (std::size_t i = 0; i < p.tableau[j].size(); ++i) {
      if (home(p.tableau[j][i])) continue;
      kept.push_back(p.tableau[j][i]);
      if (static_cast<int>(i) < p.faceDown[j]) ++down;
    }
    p.faceDown[j] = kept.empty() ? 0 : std::min(down, static_cast<int>(kept.size()) - 1);
    p.tableau[j] = std::move(kept);
  }
  std::erase_if(p.stock, home);
  std::erase_if(p.waste, home);
  for (int suit = 0; suit < kFoundations; ++suit) {
    p.foundations[suit].clear();
    for (int r = 1; r <= height[suit]; ++r) p.foundations[suit].push_back(makeCard(suit, r));
  }
  return p;
}

// Board i of a run, from one of two kinds in turn. Even ones have every
// card up to an Eight, a Nine or a Ten home: twenty, sixteen or twelve cards
// left. Odd ones have one colour home up to the Ten or the Jack and the
// other only up to the Six or the Seven, so the low colour needs holders
// that are already home: wins there bring cards back from the foundations.
std::array<int, 4> heightsFor(int i) {
  if (i % 2 == 0) {
    const int all = 8 + i / 2 % 3;
    return {all, all, all, all};
  }
  const int high = 10 + i / 2 % 2, low = 6 + i / 4 % 2;
  return i / 8 % 2 ? std::array<int, 4>{high, low, low, high} : std::array<int, 4>{low, high, high, low};
}

// The board in the form board() reads, to paste into a test.
std::string show(const Position& p) {
  std::ostringstream out;
  auto cards = [&out](const std::vector<Card>& pile, int faceDown) {
    out << '"';
    for (std::size_t i = 0; i < pile.size(); ++i) {
      const bool down = static_cast<int>(i) < faceDown;
      out << (i ? " " : "") << (down ? "[" : "") << cardName(pile[i]) << (down ? "]" : "");
    }
    out << '"';
  };
  out << "{{";
  for (int j = 0; j < kColumns; ++j) {
    if (j) out << ", ";
    cards(p.tableau[j], p.faceDown[j]);
  }
  out << "}, ";
  cards(p.stock, 0);
  out << ", ";
  cards(p.waste, 0);
  out << ", {";
  for (int suit = 0; suit < kFoundations; ++suit) {
    int height = 0;
    for (const auto& f : p.foundations)
      if (!f.empty() && suitOf(f.front()) == suit) height = static_cast<int>(f.size());
    out << (suit ? ", " : "") << height;
  }
  out << "}}";
  return out.str();
}

bool referenceWins(const ReferenceResult& r) { return r.verdict == ReferenceVerdict::Winnable; }

struct VerdictRun {
  int draw;
  // Lost boards the reference must get through. Drawing one, every stock
  // card and every foundation card can roam while the board is stuck, so
  // hardly any lost board stays within its budget; the boards built by hand
  // below cover that case.
  int leastLost;
};

void PrintTo(const VerdictRun& run, std::ostream* out) { *out << "draw " << run.draw; }

class SolverVerdicts : public ::testing::TestWithParam<VerdictRun> {};

// A search that prunes wrongly loses boards that can be won, so every lost
// verdict goes to the reference, which wins such boards within its budget.
// Lost verdicts are rare here, so many boards are solved; won ones are
// checked by replaying the solver's line, and only every so many also go to
// the reference, to show that it does win them.
TEST_P(SolverVerdicts, AgreeWithTheReferenceOnDealsWithCardsHome) {
  const VerdictRun run = GetParam();
  constexpr int kBoards = 4'000;
  constexpr int kWinsApart = 26;
  Solver solver;
  SolveOptions options;
  options.draw = run.draw;
  options.maxStates = kSolverStates;
  int winnable = 0, lost = 0, undecided = 0, wins = 0;
  int tooBig[2] = {};  // lost, won
  for (int i = 0; i < kBoards; ++i) {
    const auto seed = static_cast<std::uint64_t>(i + 1);
    const std::array<int, 4> height = heightsFor(i);
    const Position p = withCardsHome(seed, height);
    ASSERT_EQ(p.validate(), "") << "seed " << seed;
    const SolveResult r = solver.solve(p, options);
    ASSERT_NE(r.verdict, Verdict::Invalid) << "seed " << seed;
    if (r.verdict == Verdict::Undecided) {
      ++undecided;
      continue;
    }
    const bool won = r.verdict == Verdict::Winnable;
    if (won) {
      EXPECT_EQ(replayWins(p, run.draw, r.moves), "") << "seed " << seed;
      if (wins++ % kWinsApart != 0) continue;
    }
    const ReferenceResult ref = referenceWinnable(p, run.draw, kReferencePositions);
    if (ref.verdict == ReferenceVerdict::TooBig) {
      ++tooBig[won];
      continue;
    }
    EXPECT_EQ(won, referenceWins(ref)) << "draw " << run.draw << ", seed " << seed << ": solver "
                                       << verdictName(r.verdict) << ", reference "
                                       << referenceVerdictName(ref.verdict) << " after " << ref.positions
                                       << " positions\n"
                                       << show(p);
    ++(won ? winnable : lost);
  }
  std::cout << "draw " << run.draw << ": " << winnable << " winnable and " << lost << " lost compared, "
            << tooBig[1] << " won and " << tooBig[0] << " lost too big for the reference, " << undecided
            << " undecided by the solver\n";
  RecordProperty("winnable", winnable);
  RecordProperty("lost", lost);
  RecordProperty("wonTooBig", tooBig[1]);
  RecordProperty("lostTooBig", tooBig[0]);
  // A reference that seldom wins a won board would not catch a wrongly lost
  // one either.
  EXPECT_GE(winnable, (winnable + tooBig[1]) * 8 / 10);
  EXPECT_GE(winnable, 100);
  if (run.leastLost > 0) {
    EXPECT_GE(lost, run.leastLost);
  }
}

INSTANTIATE_TEST_SUITE_P(Solver, SolverVerdicts, ::testing::Values(VerdictRun{1, 0}, VerdictRun{3, 5}),
                         [](const auto& info) { return "Draw" + std::to_string(info.param.draw); });

struct TrickyBoard {
  const char* name;
  BoardText text;
  bool winnable;
};

void PrintTo(const TrickyBoard& b, std::ostream* out) { *out << b.name; }

class TrickyBoards : public ::testing::TestWithParam<TrickyBoard> {};

TEST_P(TrickyBoards, BothSearchesGiveTheKnownVerdict) {
  const TrickyBoard& b = GetParam();
  const Position p = board(b.text);
  ASSERT_EQ(p.validate(), "");
  for (int draw : {1, 3}) {
    const SolveResult r = solve(p, {.draw = draw, .maxStates = kSolverStates});
    EXPECT_EQ(r.verdict, b.winnable ? Verdict::Winnable : Verdict::NotWinnable)
        << "draw " << draw << ": solver " << verdictName(r.verdict);
    const ReferenceResult ref = referenceWinnable(p, draw, kHandBuiltPositions);
    EXPECT_EQ(ref.verdict, b.winnable ? ReferenceVerdict::Winnable : ReferenceVerdict::NotWinnable)
        << "draw " << draw << ": reference " << referenceVerdictName(ref.verdict) << " after " << ref.positions
        << " positions";
  }
}

// In each the Queen of spades, or the Jack, must leave the card that hides
// the next spade; where that can be won, only onto a red card brought back
// from its foundation.
const TrickyBoard kTrickyBoards[] = {
    // The King of hearts comes down to an empty column to take the Queen.
    {"KingBackForTheQueen", {{"[KD] [JS] QS"}, "KS", "", {13, 12, 13, 10}}, true},
    {"NoRedKingForTheQueen", {{"[KH] [KD] [JS] QS"}, "KS", "", {13, 12, 12, 10}}, false},
    // The Queen of hearts can take the Jack only after the King of hearts
    // above her came down, and then onto a black King: the one of clubs
    // back from its foundation or the one of spades from the stock.
    {"KingThenQueenBackForTheJack", {{"[QD] [10S] JS"}, "KD QS KS", "", {13, 11, 13, 9}}, true},
    {"NoBlackKingForTheQueenOfHearts", {{"[KS] [KC] [QD] [10S] JS"}, "KD QS", "", {12, 11, 13, 9}}, false},
};

INSTANTIATE_TEST_SUITE_P(Solver, TrickyBoards, ::testing::ValuesIn(kTrickyBoards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SolverVerdicts, AFullDealLostAtOnceIsLostWithNothingPruned) {
  // Half the lost deals drawing one are proven lost before any search, by
  // the stuck test alone. Random deal 320 is one of them, and small enough
  // for the reference to search to the end.
  const auto start = *Position::fromDeal(randomDeal(320));
  SolveOptions options;
  options.maxStates = kSolverStates;
  const SolveResult r = solve(start, options);
  EXPECT_EQ(r.verdict, Verdict::NotWinnable);
  EXPECT_EQ(r.stats.states, 0u);
  const ReferenceResult ref = referenceWinnable(start, 1, 200'000);
  EXPECT_EQ(ref.verdict, ReferenceVerdict::NotWinnable) << ref.positions << " positions";
}

}  // namespace
}  // namespace klondike::solver::testing
