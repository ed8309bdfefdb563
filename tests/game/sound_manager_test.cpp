// The sound lock: a burst of ordinary sounds plays only its first, priority
// sounds always play, and the lock clears 0.075 s after the burst began.
#include <gtest/gtest.h>

#include <vector>

#include "assist/sound_manager.h"
#include "engine/core/scene.h"

namespace {

constexpr float kStep = 1.0f / 60;

struct SoundTest : ::testing::Test {
  engine::Scene scene;
  SoundManager* sound = scene.CreateNode("SoundManager")->AddComponent<SoundManager>();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kStep);
  }
};

TEST_F(SoundTest, OrdinarySoundsWithinTheLockAreDroppedButPrioritySoundsPlay) {
  EXPECT_EQ(SoundManager::instance, sound);
  sound->PlaySound(16, false);
  Frames(2);
  sound->PlaySound(17, false);  // a second drop 0.033 s later
  sound->PlaySound(18, true);   // the shake right after it
  Frames(1);
  sound->PlaySound(17, false);  // 0.05 s: still locked, although the shake came later
  Frames(2);
  sound->PlaySound(2, false);  // 0.083 s: the first sound's unlock has run
  EXPECT_EQ(sound->playedSounds, (std::vector<int>{16, 18, 2}));
}

TEST_F(SoundTest, WithSoundOffNothingPlaysButTheLockStillHolds) {
  sound->enableSound = false;
  sound->PlaySound(1, false);
  EXPECT_TRUE(sound->locked);
  sound->enableSound = true;
  sound->PlaySound(3, false);
  Frames(5);
  EXPECT_FALSE(sound->locked);
  sound->PlaySound(4, false);
  EXPECT_EQ(sound->playedSounds, (std::vector<int>{4}));
}

}  // namespace
