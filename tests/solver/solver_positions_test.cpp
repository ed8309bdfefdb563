// Boards whose answer is known by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "board_text.h"
#include "buried_core.h"
#include "deadlock.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"
#include "replayer.h"
#include "search_state.h"

namespace klondike::solver::testing {
namespace {

// Every card except those listed, in the stock in suit order.
std::string stockWithout(const std::vector<std::string>& taken) {
  std::string text;
  for (Card c = 0; c < kCardCount; ++c) {
    const std::string name = cardName(c);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) text += name + " ";
  }
  return text;
}

SolveResult solveBoard(const Position& p, int draw, std::uint64_t maxStates = 200'000) {
  SolveOptions options;
  options.draw = draw;
  options.maxStates = maxStates;
  return solve(p, options);
}

// A board given by its columns alone ("[..]" marks a face-down card);
// every other card is in the stock.
struct ColumnsCase {
  const char* name;
  std::array<std::string, kColumns> columns;
  int draw;
  Verdict expected;
};

// The columns given ("[..]" marks a face-down card), the rest in the stock.
Position columnsBoard(const std::array<std::string, kColumns>& columns) {
  std::vector<std::string> taken;
  for (const std::string& column : columns) {
    std::istringstream words(column);
    for (std::string w; words >> w;) taken.push_back(w.front() == '[' ? w.substr(1, w.size() - 2) : w);
  }
  return board({columns, stockWithout(taken), "", {}});
}

// Losses must come from the stuck test alone, without a search; wins must
// replay.
void expectVerdicts(const std::vector<ColumnsCase>& cases) {
  for (const ColumnsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Position p = columnsBoard(c.columns);
    ASSERT_EQ(p.validate(), "");
    const SolveResult r = solveBoard(p, c.draw);
    ASSERT_EQ(r.verdict, c.expected) << verdictName(r.verdict);
    if (r.verdict == Verdict::NotWinnable) {
      EXPECT_EQ(r.stats.states, 0u);
    } else {
      EXPECT_EQ(replayWins(p, c.draw, r.moves), "");
    }
  }
}

struct KnownBoard {
  const char* name;
  Position position;
  int draw;
  Verdict expected;
};

class KnownBoards : public ::testing::TestWithParam<KnownBoard> {};

TEST_P(KnownBoards, SolverAgreesAndItsWinsReplay) {
  const KnownBoard& b = GetParam();
  ASSERT_EQ(b.position.validate(), "");
  const SolveResult r = solveBoard(b.position, b.draw);
  EXPECT_EQ(r.verdict, b.expected) << verdictName(r.verdict);
  if (r.verdict == Verdict::Winnable) {
    EXPECT_EQ(replayWins(b.position, b.draw, r.moves), "");
  }
}

std::vector<KnownBoard> knownBoards() {
  std::vector<KnownBoard> boards;
  // Only the Kings are left, one in a column, one on the waste, two in the stock.
  const Position kings = board({{"KC"}, "KD KS", "KH", {12, 12, 12, 12}});
  boards.push_back({"FourKingsDrawOne", kings, 1, Verdict::Winnable});
  boards.push_back({"FourKingsDrawThree", kings, 3, Verdict::Winnable});

  // The Six of hearts lies above both black Sevens and its own Five: it can
  // never leave, so the cards under it never come out.
  boards.push_back({"SixAboveBothSevensAndItsFive",
                    board({{"[7S] [7C] [5H] 6H"}, stockWithout({"7S", "7C", "5H", "6H"}), "", {}}), 1,
                    Verdict::NotWinnable});
  // With one Seven elsewhere the Six can move onto it.
  boards.push_back({"SixWithOneSevenFree", board({{"[7S] [5H] 6H"}, stockWithout({"7S", "5H", "6H"}), "", {}}),
                    1, Verdict::Winnable});

  // Clubs from the Jack up are left in the stock, Jack on top. Drawing three
  // the King shows first and the Queen then blocks the Jack, unless a red
  // King comes back down from its foundation to take the Queen.
  const Position clubs = board({{}, "KC QC JC", "", {10, 13, 13, 13}});
  boards.push_back({"ClubsDrawOne", clubs, 1, Verdict::Winnable});
  boards.push_back({"ClubsDrawThreeWithARedKingBack", clubs, 3, Verdict::Winnable});

  // Each column holds one heart and nothing can hold a heart: the black
  // cards are all home and no column can empty. Drawing three only the Nine
  // and the King of the stock ever show, so the Ace never comes out.
  const Position hearts =
      board({{"2H", "3H", "4H", "6H", "7H", "8H", "10H"}, "KH QH JH 9H 5H AH", "", {13, 13, 0, 13}});
  boards.push_back({"HeartsDrawOne", hearts, 1, Verdict::Winnable});
  boards.push_back({"HeartsDrawThreeNeverShowTheAce", hearts, 3, Verdict::NotWinnable});

  // From a won deal: the Jack of diamonds lies on the Queen of spades above
  // its own Six, so it cannot go home on its first move, and both its
  // holders lie beneath it. Yet it need not move alone: it travels on with
  // the Queen.
  boards.push_back({"AJackTravelsWithItsQueen",
                    board({{"", "9H", "", "[10S] [JC] [9S] 8D 7S 6H", "[6C] [KC] [4H] [10H] 10C 9D",
                            "[5H] [QC] [JH] [6D] QS JD", "[3D] [5C] [QH] [6S] [7H] 5D"},
                           "10D 8S",
                           "KD 4D 7C 9C 7D 8C 8H KH QD KS JS",
                           {4, 2, 3, 5}}),
                    1, Verdict::Winnable});
  return boards;
}

INSTANTIATE_TEST_SUITE_P(Solver, KnownBoards, ::testing::ValuesIn(knownBoards()),
                         [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });

TEST(SolverPositions, LostAtAGlanceNeedsNoSearch) {
  const Position sixOnItsSevens = board({{"[7S] [7C] [5H] 6H"}, stockWithout({"7S", "7C", "5H", "6H"}), "", {}});
  // The King of hearts lies on its own Ace, every column is taken by hearts
  // that nothing can hold, so no column ever empties for the King.
  const Position buriedAce = board(
      {{"[AH] KH", "[2H] 3H", "[4H] 5H", "[6H] 7H", "[8H] 9H", "[10H] JH", "QH"}, "", "", {13, 13, 0, 13}});
  for (const Position& p : {sixOnItsSevens, buriedAce}) {
    ASSERT_EQ(p.validate(), "");
    const SolveResult r = solveBoard(p, 1);
    EXPECT_EQ(r.verdict, Verdict::NotWinnable);
    EXPECT_EQ(r.stats.states, 0u);
  }
}

TEST(SolverPositions, TwoCardsWaitingForOneHolderAreLostAtOnce) {
  // Both black Nines lie above a lower card of their own suit, so each must
  // move onto a red Ten before it can go home. The Ten of hearts lies under
  // both: whichever Nine takes the Ten of diamonds first covers it for
  // good, and the other has nowhere to go.
  const std::vector<ColumnsCase> cases = {
      {"NinesShareTheTenOfDiamonds", {"[4C] [4S] [10H] [9C] 9S", "10D"}, 1, Verdict::NotWinnable},
      {"NinesShareTheTenOfDiamondsDrawThree", {"[4C] [4S] [10H] [9C] 9S", "10D"}, 3, Verdict::NotWinnable},
      // The Nine of spades can go home without a holder: the Nine of clubs
      // then has the Ten of diamonds to itself.
      {"OneNineGoesHomeInstead", {"[4C] [10H] [9C] 9S", "10D"}, 1, Verdict::Winnable},
      // Each Nine has a Ten of its own.
      {"EachNineHasATen", {"[4C] [4S] [9C] 9S", "10D", "10H"}, 1, Verdict::Winnable},
  };
  expectVerdicts(cases);
}

TEST(SolverPositions, HoldersNeedingTheSameCardsAreLostAtOnce) {
  // The Nine of clubs lies on the face-down Jack of spades above its Ace,
  // so it must move onto a red Ten, and the Nine of spades above it (its
  // Two is at the floor) must leave first onto the other red Ten. Both Tens
  // come from the stock and need a black Jack each, but the Jack of spades
  // lies under the Nine of clubs.
  const std::vector<ColumnsCase> cases = {
      {"TensShareTheJackOfClubs", {"[2S] [AC] [JS] [9C] 9S"}, 1, Verdict::NotWinnable},
      {"TensShareTheJackOfClubsDrawThree", {"[2S] [AC] [JS] [9C] 9S"}, 3, Verdict::NotWinnable},
      // With the Jack of spades in the stock each Ten has a Jack.
      {"EachTenHasAJack", {"[2S] [AC] [9C] 9S"}, 1, Verdict::Winnable},
      // The Ten of hearts already lies in a column and needs no Jack.
      {"OneTenInPlace", {"[2S] [AC] [JS] [9C] 9S", "10H"}, 1, Verdict::Winnable},
      // The Nine of spades can go home before the Nine of clubs moves.
      {"TheFirstNineGoesHome", {"[AC] [JS] [9C] 9S"}, 1, Verdict::Winnable},
      // The Eight of diamonds above the Eight of hearts leaves with the
      // King's run, still on the Nine of spades, which stays on the Ten of
      // hearts, on the Jack of clubs: none of them has to be a top first,
      // though neither black Jack can be one before the Eight moves.
      {"ARunCarriesTheTwinAway", {"[QD] [7D] [7H] [8H] KS QH JC 10H 9S 8D", "10D"}, 1, Verdict::Winnable},
  };
  expectVerdicts(cases);
}

TEST(SolverPositions, CardsKeptCoveredForGoodAreLostAtOnce) {
  // The Six of diamonds turns only once the Nine of clubs leaves it, onto
  // the Ten of diamonds (the Ten of hearts lies beneath) or home. The Seven
  // of diamonds must leave the Nine first, and with its Six buried and the
  // Eight of spades beneath, only onto the Eight of clubs, where it stays:
  // so the Eight of clubs never goes home, nor does the Nine. To uncover
  // the Eight of clubs the Nine of spades, with its Eight buried, must take
  // the Ten of diamonds for good.
  const std::vector<ColumnsCase> cases = {
      {"TheTenOfDiamondsIsTaken", {"[10H] [8S] [6D] [9C] 7D", "[8C] 9S"}, 1, Verdict::NotWinnable},
      {"TheTenOfDiamondsIsTakenDrawThree", {"[10H] [8S] [6D] [9C] 7D", "[8C] 9S"}, 3, Verdict::NotWinnable},
      // The Nine of spades lies on the Ten of diamonds already and can never
      // leave it, though it travels with it.
      {"TheTenOfDiamondsIsCoveredAlready", {"[10H] [8S] [6D] [9C] 7D", "8C", "10D 9S"}, 1, Verdict::NotWinnable},
      {"TheTenOfDiamondsIsCoveredButItsNineCanGoHome", {"[10H] [6D] [9C] 7D", "8C", "10D 9S"}, 1,
       Verdict::Winnable},
      // The Nine of spades can go home instead of onto the Ten.
      {"TheNineOfSpadesCanGoHome", {"[10H] [6D] [9C] 7D", "[8C] 9S"}, 1, Verdict::Winnable},
      // The Ten of hearts is free for the Nine of clubs.
      {"TheTenOfHeartsIsFree", {"[8S] [6D] [9C] 7D", "[8C] 9S"}, 1, Verdict::Winnable},
      // The Eight of clubs is uncovered already: the Nine of spades need
      // not move.
      {"TheEightOfClubsIsATop", {"[10H] [8S] [6D] [9C] 7D", "8C", "9S"}, 1, Verdict::Winnable},
      // With the Eight of spades in the stock the Seven need not stay on
      // the Eight of clubs.
      {"TheSevenHasTwoEights", {"[10H] [6D] [9C] 7D", "[8C] [2S] 9S"}, 1, Verdict::Winnable},
      // With every Ace under the King of spades no card can go home, and
      // each other top card lies on the only two cards that could hold it.
      // The King needs an empty column to uncover the Aces, and no column
      // can empty.
      {"NoColumnEmptiesForTheKing",
       {"[AS] [AH] [AD] [AC] KS", "[QS] [QC] JH", "[7H] [7D] 6S", "[7S] [7C] 6H", "[9H] [9D] 8S", "[9S] [9C] 8D",
        "[QH] [QD] JS"},
       1, Verdict::NotWinnable},
      // The Six of hearts can leave onto a black Seven put on the Eight of
      // diamonds.
      {"AColumnEmptiesForTheKing",
       {"[AS] [AH] [AD] [AC] KS", "[QS] [QC] JH", "[7H] [7D] 6S", "6H", "[9H] [9D] 8S", "[9S] [9C] 8D", "[QH] [QD] JS"},
       1, Verdict::Winnable},
      // The Jack of clubs turns only once the Ten of hearts leaves it, and
      // with the Nine of hearts buried that Ten can only take the Jack of
      // spades: so just before, the Ten of diamonds is off the Jack and,
      // its other Jack buried, home with all the diamonds below it. The
      // Eight of spades has left the Ten of hearts and has no red Nine
      // left, so it is home too; the Seven of hearts has left it and the
      // Eight of clubs can never reach a column, so it is home; and the Six
      // of clubs, never home with its Four buried, has no red Seven left.
      {"EveryRedSevenIsHomeBeforeTheTurn", {"[9H] [4C] [JC] [10H] 8S 7H 6C", "JS 10D", "9D"}, 1,
       Verdict::NotWinnable},
      {"EveryRedSevenIsHomeBeforeTheTurnDrawThree", {"[9H] [4C] [JC] [10H] 8S 7H 6C", "JS 10D", "9D"}, 3,
       Verdict::NotWinnable},
      // The Ten of diamonds can stay in the stock until the Jack is used.
      {"TheTenOfDiamondsWaitsInTheStock", {"[9H] [4C] [JC] [10H] 8S 7H 6C", "JS", "9D"}, 1, Verdict::Winnable},
      // With its Four up, the Six of clubs can go home.
      {"TheSixOfClubsCanGoHome", {"[9H] [JC] [10H] 8S 7H 6C", "JS 10D", "9D"}, 1, Verdict::Winnable},
  };
  expectVerdicts(cases);
}

TEST(SolverPositions, AKingWithNoColumnToEmptyKeepsItsCardsCovered) {
  // The buried cards alone, not the rest of the stuck test: the King of
  // spades has to leave the Aces into an empty column, and whether some
  // column can empty decides.
  struct Case {
    const char* name;
    std::array<std::string, kColumns> columns;
    bool lost;
  };
  const std::vector<Case> cases = {
      {"NoColumnEmpties",
       {"[AS] [AH] [AD] [AC] KS", "[QS] [QC] JH", "[7H] [7D] 6S", "[7S] [7C] 6H", "[9H] [9D] 8S", "[9S] [9C] 8D",
        "[QH] [QD] JS"},
       true},
      // The Six of hearts can leave onto a black Seven from the stock.
      {"TheSixOfHeartsLeaves",
       {"[AS] [AH] [AD] [AC] KS", "[QS] [QC] JH", "[7H] [7D] 6S", "6H", "[9H] [9D] 8S", "[9S] [9C] 8D", "[QH] [QD] JS"},
       false},
      // Its Sevens lie beneath the Six of diamonds, for good.
      {"TheSixOfHeartsHasNoSeven",
       {"[AS] [AH] [AD] [AC] KS", "[QS] [QC] JH", "[7H] [7D] 6S", "6H", "[9H] [9D] 8S", "[7S] [7C] 6D",
        "[QH] [QD] JS"},
       true},
      // The King of spades can go home at once.
      {"NothingBeneathTheKingIsOfItsSuit",
       {"[AH] [AD] [AC] KS", "[QS] [QC] JH", "[7H] [7D] 6S", "[7S] [7C] 6H", "[9H] [9D] 8S", "[9S] [9C] 8D",
        "[QH] [QD] JS"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Position p = columnsBoard(c.columns);
    ASSERT_EQ(p.validate(), "");
    detail::SearchState s;
    ASSERT_TRUE(s.load(p, 1));
    EXPECT_EQ(detail::BuriedCore(s).found(), c.lost);
  }
}

TEST(SolverPositions, ACheckOfTheRulesAsksEveryRuleOnEveryBoard) {
  // The searches ask about buried cards again only once the face-down cards
  // change. A check of the rules must not inherit that: here the second
  // board has the same face-down cards as the first, which passed, and only
  // the buried cards show it lost (the Nine of spades can never leave the
  // Ten of diamonds).
  const Position passes = columnsBoard({"[10H] [8S] [6D] [9C] 7D", "8C", "9S"});
  const Position lost = columnsBoard({"[10H] [8S] [6D] [9C] 7D", "8C", "10D 9S"});
  ASSERT_EQ(passes.validate(), "");
  ASSERT_EQ(lost.validate(), "");
  detail::SearchState s;
  ASSERT_TRUE(s.load(passes, 1));
  ASSERT_FALSE(detail::provablyStuck(s));
  ASSERT_TRUE(s.load(lost, 1));
  EXPECT_TRUE(detail::stuckByEveryRule(s));
}

TEST(SolverPositions, ADealLostToItsBlackJacksNeedsNoSearch) {
  // Drawing one, random deal 25 is lost: the Jack of clubs lies on the
  // face-down King of spades above its Ace and must take a red Queen, the
  // Jack of spades lies above it and must have left onto the other, and the
  // Queens both need a black King, of which only the King of clubs is free.
  // A search without that argument needs some 35 million positions.
  const SolveResult r = solveBoard(*Position::fromDeal(randomDeal(25)), 1, 1000);
  EXPECT_EQ(r.verdict, Verdict::NotWinnable) << verdictName(r.verdict);
}

TEST(SolverPositions, WinNeedsACardBackFromItsFoundation) {
  // The Four of spades has to move before the Ace of clubs comes out. Its
  // red Fives are the Five of diamonds, buried under it, and the Five of
  // hearts, already home: only bringing that one back onto the Six of clubs
  // frees the column.
  const Position p = board({{"[5D] [3S] [AC] 4S", "6C"},
                            stockWithout({"5D", "3S", "AC", "4S", "6C", "AD", "2D", "3D", "4D", "AH", "2H", "3H",
                                          "4H", "5H", "AS", "2S"}),
                            "",
                            {0, 4, 5, 2}});
  ASSERT_EQ(p.validate(), "");
  const SolveResult r = solveBoard(p, 1);
  ASSERT_EQ(r.verdict, Verdict::Winnable);
  EXPECT_EQ(replayWins(p, 1, r.moves), "");
  const bool backDown = std::any_of(r.moves.begin(), r.moves.end(), [](const Move& m) {
    return m.kind == MoveKind::Cards && isFoundation(m.from) && isTableau(m.to) && m.card == card("5H");
  });
  EXPECT_TRUE(backDown);
}

TEST(SolverPositions, AnIllegalBoardIsRejected) {
  Position p = board({{"KC"}, "KD KS", "KH", {12, 12, 12, 12}});
  p.waste.push_back(card("KC"));  // the King of clubs twice
  EXPECT_EQ(solveBoard(p, 1).verdict, Verdict::Invalid);
  p.waste.pop_back();
  EXPECT_EQ(solveBoard(p, 2).verdict, Verdict::Invalid);  // no such draw
}

TEST(SolverPositions, RunningOutOfBudgetIsUndecided) {
  // Drawing three, random deal 116 is lost, and proving it takes the search
  // far more than a thousand positions.
  const auto deal = randomDeal(116);
  const SolveResult r = solveBoard(*Position::fromDeal(deal), 3, 1000);
  EXPECT_EQ(r.verdict, Verdict::Undecided);
  EXPECT_LE(r.stats.states, 1000u);
}

}  // namespace
}  // namespace klondike::solver::testing
