// What each tween drives and how: curves seen from the outside, the start
// value and curve taken after the delay, zero-length tweens, rotation wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "tween_fixture.h"

using engine::Vec3;
using L = Enums::LerpType;

namespace {

// The run lasts 60 steps of 1/60 s. The call takes the first itself, so 29 frames make 30 steps,
// or x = 50, and 58 frames make 59, one short of the end, where z must still be 0.
TEST_F(TweenFixture, LerpMoveEasesXAndYAndSetsZOnlyAtTheFinalStep) {
  tweens->animationMethod = L::lerp;
  tweens->RunMoveAnimation(card, {100, 0, 50}, 1, 0, Complete(), Update());
  Frames(29);  // half a second
  EXPECT_NEAR(card->position().x, 50, 0.01f);
  EXPECT_FLOAT_EQ(card->position().z, 0);
  // One update per step, counting the step taken inside the call.
  EXPECT_EQ(updated, 30);
  Frames(29);
  EXPECT_FLOAT_EQ(card->position().z, 0);
  EXPECT_EQ(completed, 0);
  // One frame more than the 60 steps need; the extra frames after it show that completion is
  // reported only once.
  Frames(2);
  EXPECT_EQ(card->position(), (Vec3{100, 0, 50}));
  EXPECT_EQ(completed, 1);
  Frames(5);
  EXPECT_EQ(completed, 1);
}

struct ProgressCase {
  L curve;
  float atQuarter, atHalf;  // share of the way covered after 0.25 s and 0.5 s
};

// WithParamInterface adds just the parameter, because TweenFixture already brings in the
// ::testing::Test base that TestWithParam would add a second time.
class MoveProgress : public TweenFixture, public ::testing::WithParamInterface<ProgressCase> {};

// The share covered is 1 minus the curve at the share of time left. For sinerp after a quarter of
// the time that is 1 - sin(0.75 * pi / 2) = 1 - 0.923880 = 0.076120, a slow start although the
// curve itself rises fast.
TEST_P(MoveProgress, FollowsTheCurveWithEndAndStartSwapped) {
  const ProgressCase& c = GetParam();
  tweens->animationMethod = c.curve;
  tweens->RunMoveAnimation(card, {100, 200, 0}, 1);
  Frames(14);
  EXPECT_NEAR(card->position().x, 100 * c.atQuarter, 0.05f);
  EXPECT_NEAR(card->position().y, 200 * c.atQuarter, 0.1f);
  Frames(15);
  EXPECT_NEAR(card->position().x, 100 * c.atHalf, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Curves, MoveProgress,
                         ::testing::Values(ProgressCase{L::lerp, 0.25f, 0.5f}, ProgressCase{L::smooth, 0.25f, 0.5f},
                                           ProgressCase{L::hermite, 0.15625f, 0.5f},
                                           // fast first: sin(pi / 4) of the way in half the time
                                           ProgressCase{L::coserp, 0.382683f, 0.707107f},
                                           ProgressCase{L::sinerp, 0.076120f, 0.292893f},
                                           // a settle-in: a little forward, then back behind the start
                                           ProgressCase{L::berp, 0.013655f, -0.051016f}));

// A tween of no length must not divide by its time or wait for the clock to advance.
TEST_F(TweenFixture, ZeroTimeEndsInTheSameFrameEvenWhenTimeStands) {
  for (float timeScale : {1.f, 0.f}) {
    completed = 0;
    card->set_position({0, 0, 0});
    scene.time().set_timeScale(timeScale);
    // Runs under the new time scale, so with scale 0 the tween's first step sees a frame of zero
    // length.
    scene.Frame(kStep);
    tweens->RunMoveAnimation(card, {30, 40, 5}, 0, 0, Complete());
    EXPECT_EQ(card->position(), (Vec3{30, 40, 5})) << timeScale;
    EXPECT_EQ(completed, 1) << timeScale;
  }
}

TEST_F(TweenFixture, ZeroTimeAfterADelayEndsInTheFrameTheDelayEnds) {
  tweens->RunScaleAnimation(card, {2, 2, 1}, 0, 0.25f, Complete());
  // The delay of 0.25 s is 15 whole frames; unlike a tween's first step, it gets no credit for the
  // frame before the call.
  Frames(14);
  EXPECT_EQ(card->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(card->localScale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(completed, 1);
}

// Had the start been read at the call, the card would jump back from 20 to 0 when the delay ends.
TEST_F(TweenFixture, StartValueAndCurveAreTakenWhenTheDelayEnds) {
  tweens->animationMethod = L::lerp;
  tweens->RunMoveAnimation(card, {100, 0, 0}, 1, 0.5f);
  Frames(10);
  EXPECT_EQ(card->position(), (Vec3{0, 0, 0}));
  // Someone else moves the card and the deal switches the curve meanwhile.
  card->set_position({20, 0, 0});
  tweens->animationMethod = L::coserp;
  Frames(20 + 29);  // the delay ends 30 frames after the start, then half a second
  // Coserp has covered 0.707107 of the way from 20 to 100 by half time, so x is about 76.57; lerp
  // would give 60.
  EXPECT_NEAR(card->position().x, 20 + 80 * 0.707107f, 0.05f);
}

// The parent is both shifted and scaled, so local and screen coordinates differ and driving the
// wrong one would show.
TEST_F(TweenFixture, LocalMoveDrivesLocalPositionAndScreenMoveTheScreenPosition) {
  engine::Node* board = scene.CreateNode("Board");
  board->set_position({200, 300, 0});
  board->set_localScale({2, 2, 1});
  card->SetParent(board, false);
  card->set_localPosition({0, 0, 0});

  // The last argument selects the local position; without it, as in the second move below, the
  // target is a screen position.
  tweens->RunMoveAnimation(card, {100, 40, 0}, 1, 0, {}, {}, true);
  Frames(29);
  EXPECT_NEAR(card->localPosition().x, 50, 0.01f);
  EXPECT_NEAR(card->localPosition().y, 20, 0.01f);
  Frames(31);
  EXPECT_EQ(card->localPosition(), (Vec3{100, 40, 0}));

  // Zero time, so the result is there without a frame. The comparison allows a small error because
  // the screen position passes through the parent's scale.
  tweens->RunMoveAnimation(card, {500, 600, 0}, 0);
  EXPECT_NEAR(card->position().x, 500, 1e-3f);
  EXPECT_NEAR(card->position().y, 600, 1e-3f);
}

TEST_F(TweenFixture, ClerpRotationFromMinusTenToTenTurnsThroughZero) {
  tweens->animationMethod = L::clerp;
  // -10 reads as 350 and 720 as 0; 350 -> 10 must not swing through 180.
  card->set_localEulerAngles({720, 0, -10});
  // Collects z at each update, since the end value alone would not reveal a turn the long way
  // round.
  std::vector<float> zs;
  tweens->RunRotationAnimation(card, {90, 0, 10}, 1, 0, Complete(), [&] { zs.push_back(card->localEulerAngles().z); });
  Frames(29);
  // Halfway from 350 to 370 is 360, which is the same angle as 0, while x is halfway from 0 to 90.
  EXPECT_NEAR(card->localEulerAngles().z, 0, 0.01f);
  EXPECT_NEAR(card->localEulerAngles().x, 45, 0.01f);
  Frames(31);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(card->localEulerAngles(), (Vec3{90, 0, 10}));
  ASSERT_FALSE(zs.empty());
  EXPECT_GE(*std::min_element(zs.begin(), zs.end()), -10.01f);
  EXPECT_LE(*std::max_element(zs.begin(), zs.end()), 10.01f);
}

// Unlike in a move, z is eased along with x and y: halfway from 1 the components are 1.5, 2 and 3.
TEST_F(TweenFixture, ScaleEasesAllThreeComponents) {
  tweens->RunScaleAnimation(card, {2, 3, 5}, 1, 0, Complete());
  Frames(29);
  EXPECT_NEAR(card->localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(card->localScale().y, 2, 1e-3f);
  EXPECT_NEAR(card->localScale().z, 3, 1e-3f);
  Frames(31);
  EXPECT_EQ(card->localScale(), (Vec3{2, 3, 5}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, FadeStaysWithinOpacityEvenWithAnOvershootingCurve) {
  auto* group = card->AddComponent<engine::CanvasGroup>();
  tweens->animationMethod = L::berp;  // starts by easing backwards, past 1
  float highest = 0;
  // At half time berp has covered -0.051 of the way from 1 to 0, which would put alpha at about
  // 1.051 without the limit. Starting highest at 0 makes sure that the 1 checked below really came
  // from an update.
  tweens->RunFadeAnimation(group, 0, 0.5f, 0, Complete(), [&] { highest = std::max(highest, group->alpha); });
  Frames(40);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(highest, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0);

  tweens->animationMethod = L::lerp;
  // Starts from the alpha of 0 that the first fade left, so 30 of 60 steps give 0.5.
  tweens->RunFadeAnimation(group, 1, 1);
  Frames(29);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
}

}  // namespace
