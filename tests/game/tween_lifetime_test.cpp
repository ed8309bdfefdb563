// How tweens end: Kill, a destroyed target, several tweens on one target,
// timers, the shake, the engine's instance, and callbacks that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "assist/sound_manager.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "game/tween/timer.h"
#include "tween_fixture.h"

using engine::Vec3;

namespace {

// Killed after 30 of 60 steps, at x = 50. The 90 frames that follow are longer than the rest of
// the tween, so a survivor would have moved the card and completed.
TEST_F(TweenFixture, KillLeavesTheTargetWhereItIsWithoutCallbacks) {
  engine::RoutineHandle move = tweens->RunMoveAnimation(card, {100, 0, 0}, 1, 0, Complete(), Update());
  Frames(29);
  tweens->Kill(move);
  const Vec3 stopped = card->position();
  const int updates = updated;
  Frames(90);
  EXPECT_EQ(card->position(), stopped);
  EXPECT_NEAR(stopped.x, 50, 0.01f);
  EXPECT_EQ(updated, updates);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(move.IsRunning());

  // Killed while still waiting out its delay: it never touches the target.
  engine::RoutineHandle delayed = tweens->RunMoveAnimation(card, {0, 0, 0}, 0, 0.5f, Complete());
  // Ten frames lie well inside the delay of 30. The tween's goal differs from where the card
  // stands, so a late start would be noticed.
  Frames(10);
  tweens->Kill(delayed);
  Frames(60);
  EXPECT_EQ(card->position(), stopped);
  EXPECT_EQ(completed, 0);
}

// The second tween is the witness: killing a finished or empty handle must not stop another tween
// that is running.
TEST_F(TweenFixture, KillOfAFinishedOrEmptyHandleDoesNothing) {
  engine::RoutineHandle done = tweens->RunScaleAnimation(card, {2, 2, 2}, 0);
  engine::RoutineHandle running = tweens->RunMoveAnimation(card, {100, 0, 0}, 0.5f, 0, Complete());
  tweens->Kill(done);
  tweens->Kill({});
  {
    engine::LogCapture log;
    // The returned handle is passed straight to Kill, so callers need not check whether a tween
    // really started.
    tweens->Kill(tweens->RunMoveAnimation(nullptr, {1, 1, 1}, 1));  // no target: warned, empty handle
    EXPECT_TRUE(log.ContainsPrefix("TweenAnimator: RunMoveAnimation"));
  }
  Frames(40);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(card->position(), (Vec3{100, 0, 0}));
}

// Covers a tween in progress, one still in its delay, a shake and a fade. Only the canvas group is
// destroyed on the other node, so the move of that node has to finish.
TEST_F(TweenFixture, ADestroyedTargetEndsItsTweensQuietly) {
  engine::Node* other = scene.CreateNode("Other");
  auto* group = other->AddComponent<engine::CanvasGroup>();
  tweens->RunMoveAnimation(card, {100, 0, 0}, 1, 0, Complete(), Update());
  tweens->RunRotationAnimation(card, {0, 0, 90}, 1, 0.5f, Complete(), Update());
  tweens->RunShakeAnimation(card, 1, Complete());
  tweens->RunFadeAnimation(group, 0, 1, 0, Complete(), Update());
  int otherDone = 0;
  tweens->RunMoveAnimation(other, {0, 100, 0}, 1, 0, [&] { ++otherDone; });
  Frames(10);
  card->Destroy();
  group->Destroy();
  // The update count is read after this frame, because tweens may still step before the
  // destruction takes effect.
  Frames(1);  // destruction happens at the end of this frame
  const int updates = updated;
  Frames(90);
  EXPECT_EQ(updated, updates);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(otherDone, 1);  // tweens on live targets go on
}

// Both tweens write the position in each frame and the later one writes last, so its value is the
// one that stays.
TEST_F(TweenFixture, OfSeveralTweensOnOneTargetTheLastStartedWinsEachFrame) {
  tweens->RunMoveAnimation(card, {-100, 0, 0}, 1);
  // The second starts from where the first one's opening step put the card.
  const float secondFrom = card->position().x;
  // One step of 1/60 towards -100 is about -1.667.
  EXPECT_NEAR(secondFrom, -100 * kStep, 1e-3f);
  tweens->RunMoveAnimation(card, {100, 0, 0}, 1);
  Frames(29);
  // The second tween is halfway from -1.667 to 100, about 49.17, with no trace of the first.
  EXPECT_NEAR(card->position().x, (secondFrom + 100) / 2, 0.01f);
  Frames(40);
  EXPECT_FLOAT_EQ(card->position().x, 100);
}

// The actions add 1 and 10, so the sum tells which have run: 1 is the first alone, 11 is both,
// once each.
TEST_F(TweenFixture, TimersRunTheirActionAfterTheirTimeOfGameTime) {
  int fired = 0;
  Timer(0.25f, [&] { ++fired; });
  tweens->RunTimer(0.5f, [&] { fired += 10; });
  Frames(14);
  EXPECT_EQ(fired, 0);
  Frames(1);
  EXPECT_EQ(fired, 1);
  // Scaled time stands still, so these 60 frames count for nothing and the second timer still
  // needs 15 more frames to reach 0.5 s.
  scene.time().set_timeScale(0);  // an advert covers the game
  Frames(60);
  EXPECT_EQ(fired, 1);
  scene.time().set_timeScale(1);
  Frames(15);
  EXPECT_EQ(fired, 11);
}

// Uses a bare scene because TweenFixture would create an animator. The wait is 0, so a timer that
// did start would have fired within the five frames.
TEST(Timer, WithoutATweenEngineLogsAndNeverRuns) {
  engine::Scene scene;
  engine::LogCapture log;
  bool fired = false;
  Timer(0, [&] { fired = true; });
  for (int i = 0; i < 5; ++i) scene.Frame(kStep);
  EXPECT_FALSE(fired);
  EXPECT_TRUE(log.ContainsPrefix("Timer: no TweenAnimator"));
}

// The base fixture is constructed first, so the scene exists when the sound manager is added to
// it.
struct ShakeTest : TweenFixture {
  SoundManager* sound = scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
};

// No frame passes between the call and the checks, so the return to the start, the completion and
// the sound all belong to the call itself.
TEST_F(ShakeTest, ZeroTimePutsTheTargetBackAndCompletesAtOnceWithItsSound) {
  card->set_position({40, 50, 0});
  sound->PlaySound(1, false);  // the lock does not hold back the shake
  tweens->RunShakeAnimation(card, 0, Complete());
  EXPECT_EQ(card->position(), (Vec3{40, 50, 0}));
  EXPECT_EQ(completed, 1);
  // Sound 18 is the shake's own; an ordinary sound this soon after sound 1 would be dropped.
  EXPECT_EQ(sound->playedSounds, (std::vector<int>{1, 18}));
}

TEST_F(ShakeTest, SwingsSidewaysOnlyThenComesBack) {
  card->set_position({40, 50, 0});
  float widest = 0;
  bool upDown = false;
  tweens->RunShakeAnimation(card, 0.25f, Complete());
  // The shake lasts 15 steps, one in the call and up to 14 here; the loop stops early once
  // completion is reported, so that only the swing is sampled.
  for (int i = 0; i < 14 && completed == 0; ++i) {
    Frames(1);
    widest = std::max(widest, std::fabs(card->position().x - 40));
    upDown = upDown || card->position().y != 50;
  }
  EXPECT_FALSE(upDown);
  // The lower bound proves a real swing close to full strength, and the upper one that shakePower
  // limits it.
  EXPECT_GT(widest, 0.8f * tweens->shakePower);
  EXPECT_LE(widest, tweens->shakePower + 1e-3f);
  Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(card->position(), (Vec3{40, 50, 0}));
}

TEST(TweenAnimatorInstance, IsPublishedInAwakeClearedOnDestroyAndSizesTheShakeToTheCanvas) {
  engine::Scene scene;
  // Set before the component is added, because the shake is sized when the animator awakes; this
  // screen gives a scale of 2.
  scene.SetScreenSize({1440, 2560});
  engine::Node* host = scene.CreateNode("TweenAnimator");
  auto* tweens = host->AddComponent<TweenAnimator>();
  EXPECT_EQ(TweenAnimator::instance, tweens);
  EXPECT_FLOAT_EQ(tweens->shakePower, 2 * TweenAnimator::kShakeLayoutUnits);
  host->Destroy();
  // Destroy takes effect at the end of a frame, so the instance is cleared only after this one.
  scene.Frame(kStep);
  EXPECT_EQ(TweenAnimator::instance, nullptr);
}

// The log capture has to exist before the tween starts, as the first update already throws inside
// the call. The error must neither reach the caller nor keep the 15 steps from ending at the
// target.
TEST_F(TweenFixture, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
  engine::LogCapture log;
  tweens->RunMoveAnimation(card, {100, 0, 0}, 0.25f, 0, Complete(), [] { throw std::runtime_error("bad update"); });
  Frames(20);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(card->position(), (Vec3{100, 0, 0}));
  EXPECT_TRUE(log.Contains("Action failed: bad update", engine::LogLevel::Error));
}

}  // namespace
