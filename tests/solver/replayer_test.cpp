// The replayer must refuse what the game refuses, or replays prove nothing.

#include <gtest/gtest.h>

#include "board_text.h"
#include "replayer.h"

namespace klondike::solver::testing {
namespace {

Move cards(Pile from, Pile to, int count = 1) {
  return {MoveKind::Cards, from, to, static_cast<std::uint8_t>(count), kNoCard};
}

struct Refusal {
  const char* name;
  Move move;
};

TEST(Replayer, RefusesIllegalMoves) {
  const Position p = board({{"[5C] 9S", "10H", "QD", "", "8D 7C", "KC", "JH"}, "2S", "", {0, 0, 0, 1}});
  const Refusal refusals[] = {
      {"same colour", cards(Pile::T6, Pile::T2)},
      {"not one lower", cards(Pile::T4, Pile::T1, 2)},
      {"queen to empty column", cards(Pile::T2, Pile::T3)},
      {"face-down card", cards(Pile::T0, Pile::T1, 2)},
      {"run to foundation", cards(Pile::T4, Pile::F3, 2)},
      {"wrong suit home", cards(Pile::T4, Pile::F3)},
      {"empty waste", cards(Pile::Waste, Pile::T1)},
      {"onto the waste", cards(Pile::T1, Pile::Waste)},
      {"turn back with cards in the stock", {MoveKind::Recycle, Pile::Waste, Pile::Stock, 0, kNoCard}},
      {"draw three from a draw-one stock",
       {MoveKind::Draw, Pile::Stock, Pile::Waste, 3, kNoCard}},
  };
  for (const Refusal& r : refusals) {
    Replayer b(p, 1);
    EXPECT_NE(b.play(r.move), "") << r.name;
  }
}

TEST(Replayer, PlaysLegalMovesAndTurnsUncoveredCards) {
  const Position p = board({{"[5C] 9S", "10H", "QD", "", "8D 7C", "KC", "JH"}, "2S", "", {0, 0, 0, 1}});
  Replayer b(p, 1);
  EXPECT_EQ(b.play(cards(Pile::T0, Pile::T1)), "");     // 9S onto 10H turns the 5C
  EXPECT_EQ(b.play(cards(Pile::T4, Pile::T1, 2)), "");  // 8D with 7C onto 9S
  EXPECT_EQ(b.play(cards(Pile::T5, Pile::T3)), "");     // a King into the empty column
  EXPECT_EQ(b.play({MoveKind::Draw, Pile::Stock, Pile::Waste, 1, card("2S")}), "");
  EXPECT_EQ(b.play(cards(Pile::Waste, Pile::F3)), "");
  EXPECT_NE(b.play({MoveKind::Recycle, Pile::Waste, Pile::Stock, 0, kNoCard}), "");  // nothing to turn back
  const Position after = b.position();
  EXPECT_EQ(after.faceDown[0], 0);
  EXPECT_EQ(after.tableau[1].size(), 4u);
  EXPECT_EQ(after.foundations[3].size(), 2u);
}

TEST(Replayer, DealsItsOwnBoard) {
  std::vector<Card> deal(kCardCount);
  for (int i = 0; i < kCardCount; ++i) deal[static_cast<std::size_t>(i)] = static_cast<Card>((i * 19 + 7) % kCardCount);
  const Position p = Replayer(deal, 1).position();
  std::size_t next = 0;
  for (int k = 0; k < kColumns; ++k) {
    ASSERT_EQ(p.tableau[k].size(), static_cast<std::size_t>(k + 1)) << k;
    EXPECT_EQ(p.faceDown[k], k);
    for (Card c : p.tableau[k]) EXPECT_EQ(c, deal[next++]) << k;
  }
  ASSERT_EQ(p.stock.size(), 24u);
  EXPECT_EQ(p.stock.front(), deal[28]);
  EXPECT_EQ(p.stock.back(), deal.back());  // the first card drawn is the last dealt
  EXPECT_TRUE(p.waste.empty());
  for (const auto& f : p.foundations) EXPECT_TRUE(f.empty());

  // The first tap shows the last card of the deal.
  Replayer b(deal, 3);
  EXPECT_EQ(b.play({MoveKind::Draw, Pile::Stock, Pile::Waste, 3, deal[49]}), "");

  // A deal that is not a full deck gives nothing to play with.
  std::vector<Card> repeated = deal;
  repeated[5] = repeated[6];
  EXPECT_TRUE(Replayer(repeated, 1).position().tableau[6].empty());
  EXPECT_TRUE(Replayer(std::span(deal).first(51), 1).position().stock.empty());
}

}  // namespace
}  // namespace klondike::solver::testing
