// The card object: identity, pictures and themes, and its two turns.
#include "board_fixture.h"

#include "board/theme_manager.h"
#include "engine/ui/image.h"

namespace {

using CardObject = BoardFixture;

// Ids count thirteen per suit from zero: 26 is 2 * 13 + 0, so suit 2 and value 1, while 51 is 3 *
// 13 + 12, the king of spades. That king has three cards before it in the column and still counts
// as single, since nothing lies on it.
TEST_F(CardObject, IdentityAndName) {
  Card* aceHearts = Put("T0", 26);
  EXPECT_EQ(aceHearts->node()->name(), "♥A");
  EXPECT_TRUE(aceHearts->isRed);
  EXPECT_EQ(aceHearts->cardColor, 2);
  EXPECT_EQ(aceHearts->cardValue, 1);
  Card* aceSpades = Put("T0", 39);
  EXPECT_EQ(aceSpades->node()->name(), "♠A");
  EXPECT_FALSE(aceSpades->isRed);
  EXPECT_EQ(Put("T0", Id(diamonds, 10))->node()->name(), "♦10");
  EXPECT_TRUE(Put("T0", 51)->IsSingleCard());
}

TEST_F(CardObject, PictureNamesFollowTheThemeSettings) {
  // Set before the card is made, because a new card takes its picture names from the current
  // setting.
  LocalSettings::SetFrontIndex(2);
  Card* king = Put("T0", Id(spades, 13));
  EXPECT_EQ(king->valueSprite, "card_2_valueBlack_13");
  // Court cards carry their value at the end of the big picture's name, here suit 3 and value 13.
  // The seven further down has only its suit there.
  EXPECT_EQ(king->colorBigSprite, "card_2_colorBig_3_13");
  EXPECT_EQ(king->colorSprite, "card_2_colorSmall_3");
  EXPECT_EQ(king->mainSprite, "card_img_face_2");
  Card* queen = Put("T1", Id(hearts, 12));
  LocalSettings::SetFrontIndex(1);
  // The queen was made under style 2; this refresh renames the pictures of cards already on the
  // table.
  ThemeManager::RefreshFront();
  EXPECT_EQ(queen->valueSprite, "card_1_valueRed_12");
  EXPECT_EQ(queen->colorBigSprite, "card_1_colorBig_2_12");
  EXPECT_EQ(Put("T2", Id(hearts, 7))->colorBigSprite, "card_1_colorBig_2");
}

TEST_F(CardObject, ChoosingABackChangesFaceDownCardsAtOnce) {
  Card* down = Put("T0", 3, false);
  Card* up = Put("T0", 4, true);
  LocalSettings::SetBehindIndex(3);
  ThemeManager::RefreshBehind();
  EXPECT_EQ(down->mainSprite, "card_img_back_3");
  EXPECT_EQ(up->mainSprite, "card_img_face_1");
  // The new back was not visible on the face-up card, but turning it over must pick up back 3 and
  // not the one in force when the card was made.
  up->set_isReversed(true);
  EXPECT_EQ(up->mainSprite, "card_img_back_3");
}

TEST_F(CardObject, BigFaceStyleMovesSymbolsAndLeftHandSwapsThem) {
  LocalSettings::SetFrontIndex(2);
  Card* c = Put("T0", 7);
  EXPECT_EQ(c->node()->Find("value")->localPosition(), Card::s_v);
  EXPECT_EQ(c->node()->Find("color")->localPosition(), Card::s_c);
  LocalSettings::SetFrontIndex(1);
  LocalSettings::SetIsLeftHand(true);
  c->ReloadTheme();
  EXPECT_EQ(c->node()->Find("value")->localPosition(), Card::b_c);
  EXPECT_EQ(c->node()->Find("color")->localPosition(), Card::b_v);
  // Reloading has to assign the places from the settings; exchanging the two current positions
  // would undo the swap on every second call.
  c->ReloadTheme();  // a second reload does not swap them back
  EXPECT_EQ(c->node()->Find("value")->localPosition(), Card::b_c);
  // A card made while left-hand mode is on starts with the sides swapped.
  Card* fresh = Put("T1", 8);
  EXPECT_EQ(fresh->node()->Find("value")->localPosition(), Card::b_c);
}

TEST_F(CardObject, SymbolsShowOnlyOnAVisibleFaceUpCard) {
  Card* c = Put("T0", 7, false);
  EXPECT_FALSE(c->node()->Find("value")->activeSelf());
  c->set_isReversed(false);
  EXPECT_TRUE(c->node()->Find("colorBig")->activeSelf());
  // Hiding the card has to switch off its symbols as well as the main image, even though it is
  // face up.
  c->VisibleCard(false);
  EXPECT_FALSE(c->node()->Find("color")->activeSelf());
  EXPECT_FALSE(c->MainImage()->enabled());
}

TEST_F(CardObject, PerspectiveTurnLeansThenEndsFlat) {
  Card* c = Put("T0", 7, false);
  int finished = 0;
  c->RegisterOnReverseAnimationFinishCB([&] { ++finished; });
  c->PerspectiveCard(0);
  float maxSkew = 0;
  bool sawBackNarrowing = false;
  // Thirty frames are half a second. The lean exists only during the turn, so it is sampled after
  // each frame; the end state alone would not show it.
  for (int i = 0; i < 30; ++i) {
    Frame();
    maxSkew = std::max(maxSkew, std::abs(c->skew()));
    // Needs all three in the same frame: still face down, narrower than 0.9, and leaning to the
    // positive side.
    if (c->isReversed() && c->node()->localScale().x < 0.9f && c->skew() > 0) sawBackNarrowing = true;
  }
  EXPECT_TRUE(sawBackNarrowing) << "the back narrows leaning into the turn";
  EXPECT_GT(maxSkew, 0.2f);
  EXPECT_LE(maxSkew, 0.5f);
  EXPECT_FALSE(c->isReversed());
  // Compared exactly, without tolerance: the turn must finish on the resting values, or small
  // errors would stay on the card.
  EXPECT_EQ(c->node()->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(c->skew(), 0);
  EXPECT_EQ(c->MainImage()->skewFactor, 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(CardObject, RotationTurnEndsFaceDownUnrotated) {
  Card* c = Put("Waste", 7, true);
  c->RotateCard(0.18f);
  // Twenty frames are a third of a second, enough for the turn to be over.
  Frame(20);
  EXPECT_TRUE(c->isReversed());
  EXPECT_EQ(c->node()->localEulerAngles(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(c->node()->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(CardObject, ResetStateMakesAFreshFaceDownCard) {
  Card* c = Put("T0", 7, true);
  c->RegisterOnAnimationFinishCB([] {});
  // Leaves a shake running and a callback registered, so the reset has something to clear.
  c->ShakeCardAnim();
  c->ResetState();
  EXPECT_TRUE(c->isReversed());
  EXPECT_FALSE(c->HitSwitch());
  EXPECT_FALSE(c->OnAnimationFinishCB);
  // After a reset the card counts as coming from the stock, although it was put on T0.
  EXPECT_EQ(c->previousParent.get(), stock->node());
}

}  // namespace

namespace {

TEST_F(CardObject, MagicCardLiftsTurnsAndFliesToItsTarget) {
  Put("T2", Id(clubs, 9), false);
  Card* ace = Put("T2", Id(hearts, 1), false);
  Put("T2", Id(spades, 4), false);
  // Locked by hand here, so that the unlocked board at the end can be credited to the flight.
  BoardLinks::LockBoard();
  // Taken in world space, since the card changes parent on the way and local positions would not
  // compare.
  engine::Vec3 start = ace->node()->position();
  ace->ExtractCard(PileNode("F1"));
  Frame(6);
  EXPECT_GT(ace->node()->position().y, start.y + 50) << "lifted out of its column first";
  Settle();
  EXPECT_EQ(ace->node()->parent(), PileNode("F1"));
  EXPECT_FALSE(ace->isReversed());
  EXPECT_FALSE(BoardLinks::IsLockBoard()) << "the flight's end unlocks the board";
}

}  // namespace
