// The sound lock: a burst of ordinary sounds plays only its first, priority
// sounds always play, and the lock clears 0.075 s after the burst began.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assist/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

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

namespace {

// The table's files are loaded once and played by id; buttons on screen at
// the first frame click, the one named "Hint" chimes.
TEST(SoundTableTest, PlaysTheFileOfEachIndexAndGivesButtonsTheirSound) {
  auto player = std::make_unique<engine::HeadlessAudio>(KLONDIKE_RESOURCE_DIR);
  engine::HeadlessAudio* audio = player.get();
  engine::Audio::SetPlayer(std::move(player));
  {
    engine::Scene scene;
    auto* hintButton = scene.CreateNode("Hint")->AddComponent<engine::Button>();
    auto* newButton = scene.CreateNode("NewGame")->AddComponent<engine::Button>();
    auto* sound = scene.CreateNode("SoundManager")->AddComponent<SoundManager>();
    ASSERT_EQ(sound->soundIndex.size(), 24u);
    for (int id : sound->soundIndex) EXPECT_NE(id, 0) << "every file of the table loads";
    scene.Frame(kStep);

    sound->PlaySound(3, false);
    scene.Frame(0.1f);
    hintButton->onClick.Invoke();
    newButton->onClick.Invoke();
    EXPECT_EQ(audio->playedPaths(), (std::vector<std::string>{"Sounds/audio_card_flip_over.mp3",
                                                              "Sounds/audio_button_hint.mp3",
                                                              "Sounds/audio_btn_click.mp3"}));
  }
  engine::Audio::Shutdown();
}

}  // namespace
