// The audit that runs the stuck test on every board along winning lines:
// clean on the solver's own test, and when a rule is wrong it names each
// board the rule calls stuck, at the right step, written out as it is.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "board_text.h"
#include "klondike_solver/random_deal.h"
#include "replayer.h"
#include "stuck_audit.h"

namespace klondike::solver::testing {
namespace {

constexpr int kDeals = 8;
constexpr std::uint64_t kBudget = 300'000;

class StuckAuditOf : public ::testing::TestWithParam<int> {};

TEST_P(StuckAuditOf, CallsNoBoardOnAWinningLineStuck) {
  const int draw = GetParam();
  detail::StuckAudit audit(draw, kBudget);
  int lines = 0;
  std::uint64_t boards = 0;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto start = *Position::fromDeal(randomDeal(static_cast<std::uint64_t>(seed)));
    const std::vector<Move> line = audit.findLine(start);
    if (line.empty()) continue;
    ++lines;
    boards += line.size() + 1;
    std::vector<detail::StuckBoard> stuck;
    EXPECT_TRUE(audit.check(start, line, stuck)) << "deal " << seed;
    for (const detail::StuckBoard& b : stuck) ADD_FAILURE() << "deal " << seed << " step " << b.step << "\n" << b.board;
  }
  EXPECT_GE(lines, kDeals / 2);
  EXPECT_EQ(audit.boardsTested(), boards);
}

// A wrong rule: an empty column while cards still lie face down is no dead end.
bool emptyColumnWithCardsDown(const detail::SearchState& s) { return s.emptyColumns() != 0 && !s.allFaceUp(); }

bool ruleHolds(const Position& p) {
  bool empty = false;
  int down = 0;
  for (int i = 0; i < kColumns; ++i) {
    empty = empty || p.tableau[i].empty();
    down += p.faceDown[i];
  }
  return empty && down > 0;
}

// Reads a board the way the audit writes it.
Position readBoard(const std::string& text) {
  BoardText b;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto colon = line.find(':');
    const std::string name = line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '));
    const std::string rest = line.substr(colon + 1);
    if (name.size() == 2 && name[0] == 'T') b.columns[static_cast<std::size_t>(name[1] - '0')] = rest;
    if (name == "stock") b.stock = rest;
    if (name == "waste") b.waste = rest;
    if (name == "home") {
      EXPECT_EQ(std::sscanf(rest.c_str(), " clubs %d, diamonds %d, hearts %d, spades %d", &b.home[0], &b.home[1],
                            &b.home[2], &b.home[3]),
                4);
    }
  }
  return board(b);
}

void expectSameBoard(const Position& reported, const Position& played, const std::string& label) {
  EXPECT_EQ(reported.tableau, played.tableau) << label;
  EXPECT_EQ(reported.faceDown, played.faceDown) << label;
  EXPECT_EQ(reported.stock, played.stock) << label;
  EXPECT_EQ(reported.waste, played.waste) << label;
  for (const auto& pile : played.foundations)
    if (!pile.empty()) {
      EXPECT_EQ(reported.foundations[suitOf(pile.front())], pile) << label;
    }
}

TEST_P(StuckAuditOf, NamesEveryBoardAWrongRuleCallsStuck) {
  // The boards the rule fires on are worked out apart, by replaying the
  // line with the tests' own rules: the audit must report exactly those.
  const int draw = GetParam();
  detail::StuckAudit audit(draw, kBudget, emptyColumnWithCardsDown);
  int reported = 0;
  for (int seed = 1; seed <= kDeals; ++seed) {
    const auto deal = randomDeal(static_cast<std::uint64_t>(seed));
    const auto start = *Position::fromDeal(deal);
    const std::vector<Move> line = audit.findLine(start);
    if (line.empty()) continue;
    std::vector<detail::StuckBoard> stuck;
    ASSERT_TRUE(audit.check(start, line, stuck)) << "deal " << seed;
    reported += static_cast<int>(stuck.size());

    Replayer replay(deal, draw);
    auto next = stuck.begin();
    for (std::size_t step = 0; step <= line.size(); ++step) {
      const std::string label = "deal " + std::to_string(seed) + " step " + std::to_string(step);
      if (ruleHolds(replay.position())) {
        ASSERT_TRUE(next != stuck.end() && next->step == static_cast<int>(step)) << label << " not reported";
        expectSameBoard(readBoard(next->board), replay.position(), label);
        ++next;
      }
      if (step < line.size()) {
        ASSERT_EQ(replay.play(line[step]), "") << label;
      }
    }
    EXPECT_TRUE(next == stuck.end()) << "deal " << seed << ": step " << next->step << " reported, rule false there";
  }
  EXPECT_GT(reported, 0);
}

TEST(StuckAudit, RefusesALineThatDoesNotWin) {
  // A line cut short, or with a move the board does not allow, is no
  // winning line and its boards prove nothing.
  detail::StuckAudit audit(1, kBudget);
  const auto start = *Position::fromDeal(randomDeal(1));
  std::vector<Move> line = audit.findLine(start);
  ASSERT_FALSE(line.empty());
  std::vector<detail::StuckBoard> stuck;
  std::vector<Move> cut(line.begin(), line.end() - 1);
  EXPECT_FALSE(audit.check(start, cut, stuck));
  std::vector<Move> wrong = line;
  wrong.insert(wrong.begin(), Move{MoveKind::Cards, Pile::Waste, Pile::F0, 1, line.front().card});
  EXPECT_FALSE(audit.check(start, wrong, stuck));
}

TEST(StuckAudit, LooksForLinesWithTheStuckTestOff) {
  // The King of hearts lies on its own Ace and no column can ever empty for
  // it. The stuck test sees that at once; the audit's search must not ask
  // it, and must leave it on for every other search.
  const Position buriedAce = board(
      {{"[AH] KH", "[2H] 3H", "[4H] 5H", "[6H] 7H", "[8H] 9H", "[10H] JH", "QH"}, "", "", {13, 13, 0, 13}});
  detail::StuckAudit audit(1, kBudget);
  EXPECT_TRUE(audit.findLine(buriedAce).empty());
  EXPECT_GT(audit.lastSearch().states, 0u);
  const SolveResult r = solve(buriedAce, SolveOptions{});
  EXPECT_EQ(r.verdict, Verdict::NotWinnable);
  EXPECT_EQ(r.stats.states, 0u);
}

INSTANTIATE_TEST_SUITE_P(Solver, StuckAuditOf, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

}  // namespace
}  // namespace klondike::solver::testing
