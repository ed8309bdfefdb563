// Whole games played through the real game scene with injected pointer
// events: the solver finds a winning line for the dealt board and the test
// plays it tap by tap and drag by drag, checking every card lands where the
// line says and that score and moves follow the scoring table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/card.h"
#include "board/foundation.h"
#include "board/match_statistics.h"
#include "board/tableau.h"
#include "engine/ui/text.h"
#include "game/board_manager.h"
#include "game_driver.h"
#include "klondike_solver/position.h"
#include "klondike_solver/solver.h"

namespace solver = klondike::solver;

namespace {

// The points a move earns by the scoring table, before the clock's deductions.
struct Tally {
  int score = 0;
  int moves = 0;
  void Add(int points) { score = std::max(0, score + points); }
};

class WholeGame : public ::testing::TestWithParam<std::tuple<bool, int, bool>> {};

TEST_P(WholeGame, SolverLinePlayedByPointerWinsWithTheRightScore) {
  const auto [draw3, seed, leftHand] = GetParam();
  GameSetup setup;
  setup.draw3 = draw3;
  setup.seed = seed;
  setup.leftHand = leftHand;
  GameDriver game(setup);
  ASSERT_TRUE(game.StartGame());
  BoardManager& board = game.board();

  std::vector<solver::Card> deal;
  for (Card* c : board.cardsPool) deal.push_back(static_cast<solver::Card>(c->cardID));
  auto start = solver::Position::fromDeal(deal);
  ASSERT_TRUE(start);
  solver::SolveOptions options;
  options.draw = draw3 ? 3 : 1;
  options.maxStates = 5'000'000;
  solver::SolveResult line = solver::solve(*start, options);
  ASSERT_EQ(line.verdict, solver::Verdict::Winnable) << "the winnable deal sets must hold winnable deals";

  // The clock takes 2 points each time its text newly ends in "0".
  Tally expected;
  std::string lastClock = "00:00";
  engine::Node* clock = game.Pile("Time");
  game.onFrame = [&] {
    auto* text = clock->GetComponent<engine::Text>();
    if (text->text != lastClock && !text->text.empty() && text->text.back() == '0' && lastClock.back() != '0')
      expected.Add(-2);
    lastClock = text->text;
  };

  // The solver names foundations by index; the game fills the first empty one
  // with an Ace, so solver foundations are matched to game piles as Aces land.
  std::map<solver::Pile, engine::Node*> foundationOf;
  auto pileNode = [&](solver::Pile p) -> engine::Node* {
    if (solver::isFoundation(p)) return foundationOf.count(p) ? foundationOf[p] : nullptr;
    return game.Pile(solver::pileName(p));
  };

  int step = 0;
  for (const solver::Move& move : line.moves) {
    SCOPED_TRACE("move " + std::to_string(step++) + ": " + solver::describe(move));
    if (move.kind != solver::MoveKind::Cards) {
      game.Tap(game.DropPoint(game.Pile("Stock")));
      if (move.kind == solver::MoveKind::Draw) ++expected.moves;
      ASSERT_TRUE(game.WaitIdle());
      continue;
    }
    Card* card = board.GetCardByID(move.card);
    ASSERT_NE(card, nullptr);
    engine::Node* from = pileNode(move.from);
    ASSERT_EQ(card->node()->parent(), from);
    std::vector<Card*> fromCards = BoardManager::CardsOf(from);
    bool uncoversFaceDown = solver::isTableau(move.from) && fromCards.size() > move.count &&
                            fromCards[fromCards.size() - move.count - 1]->isReversed();

    engine::Node* to = nullptr;
    if (solver::isFoundation(move.to)) {
      // Cards going up are sent by a tap, as most players do.
      game.Tap(game.GrabPoint(card));
      ASSERT_TRUE(game.WaitIdle());
      to = card->node()->parent();
      ASSERT_NE(to->GetComponent<Foundation>(), nullptr) << "a tap sends a fitting card to its foundation";
      if (!foundationOf.count(move.to)) foundationOf[move.to] = to;
      ASSERT_EQ(to, foundationOf[move.to]);
    } else {
      to = pileNode(move.to);
      game.Drag(game.GrabPoint(card), game.DropPoint(to));
      ASSERT_TRUE(game.WaitIdle());
      ASSERT_EQ(card->node()->parent(), to) << "the dragged card lands on the target column";
    }

    ++expected.moves;
    bool fromWaste = move.from == solver::Pile::Waste;
    if (solver::isFoundation(move.to)) expected.Add(fromWaste ? 10 : solver::isTableau(move.from) ? 15 : 0);
    else expected.Add(fromWaste ? 5 : solver::isFoundation(move.from) ? -15 : 0);
    if (uncoversFaceDown) expected.Add(5);
    ASSERT_EQ(MatchStatistics::instance->score(), expected.score);
    ASSERT_EQ(MatchStatistics::instance->moves(), expected.moves);
  }

  for (Foundation* f : board.foundations) EXPECT_TRUE(f->CheckIsFoundationComplete());
  EXPECT_EQ(board.gameState, Enums::GameState::Finish);
  EXPECT_EQ(MatchStatistics::instance->score(), expected.score);
  EXPECT_EQ(MatchStatistics::instance->moves(), expected.moves);
}

// One game of each mode is played in the mirrored left-hand layout.
INSTANTIATE_TEST_SUITE_P(BothDrawModes, WholeGame,
                         ::testing::Values(std::make_tuple(false, 3, false), std::make_tuple(false, 11, false),
                                           std::make_tuple(false, 23, true), std::make_tuple(true, 5, false),
                                           std::make_tuple(true, 19, false), std::make_tuple(true, 31, true)));

}  // namespace
