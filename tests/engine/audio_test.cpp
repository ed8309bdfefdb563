// Sound playback: ids by path, failed loads that play nothing, the headless
// recorder the game's tests read, and the SDL mixer on the dummy driver.
#include <gtest/gtest.h>

#include "engine/resources/resources.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/headless_audio.h"
#include "engine/audio/sdl/sdl_audio.h"
#include "engine/core/log.h"
#include "temp_dir.h"

using namespace engine;

namespace {

// A short 16-bit mono tone as a WAV file.
void WriteWav(const std::string& path, float seconds) {
  const std::uint32_t rate = 22050;
  // The fraction is cut off: 0.05 seconds at 22050 gives 1102 samples, which are 2204 bytes of
  // sound.
  const auto samples = static_cast<std::uint32_t>(rate * seconds);
  std::ofstream out(path, std::ios::binary);
  // Writes the bytes in memory order. WAV numbers are little-endian, so this helper needs a
  // little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // This size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus two per
  // sample, so 2240 for 1102 samples.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // The cast goes through a signed 16-bit value because converting a negative double straight to
  // an unsigned type is undefined.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
}

// Each test gets its own folder with two tones. The players take that folder as their root, and
// sounds are named relative to it.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder must come first, since an output stream does not create missing folders.
    std::filesystem::create_directory(dir.File("Sounds"));
    WriteWav(dir.File("Sounds/audio_deal.mp3"), 0.05f);  // the mixer goes by content, not name
    WriteWav(dir.File("Sounds/audio_undo.mp3"), 0.05f);
  }
  TempDir dir;
};

TEST_F(AudioTest, HeadlessRecordsWhatWouldHavePlayed) {
  HeadlessAudio audio(dir.path());
  const int deal = audio.Load("Sounds/audio_deal.mp3");
  const int undo = audio.Load("Sounds/audio_undo.mp3");
  EXPECT_NE(deal, AudioPlayer::kNoSound);
  EXPECT_NE(deal, undo);
  EXPECT_EQ(audio.Load("Sounds/audio_deal.mp3"), deal) << "same path, same id";
  // The sound loaded second is played first, so the record has to follow the order of playing, not
  // of loading.
  audio.Play(undo);
  audio.Play(deal, 0.5f);
  // Volumes are held between 0 and 1: 3.0 is recorded as 1 and -1.0 as 0. A silent play is still
  // recorded.
  audio.Play(deal, 3.0f);
  audio.Play(deal, -1.0f);
  ASSERT_EQ(audio.played().size(), 4u);
  EXPECT_EQ(audio.playedPaths(),
            (std::vector<std::string>{"Sounds/audio_undo.mp3", "Sounds/audio_deal.mp3", "Sounds/audio_deal.mp3",
                                      "Sounds/audio_deal.mp3"}));
  EXPECT_EQ(audio.played()[0].id, undo);
  EXPECT_EQ(audio.played()[1].volume, 0.5f);
  EXPECT_EQ(audio.played()[2].volume, 1.0f);
  EXPECT_EQ(audio.played()[3].volume, 0.0f);
}

TEST_F(AudioTest, FailedLoadWarnsAndPlaysNothing) {
  HeadlessAudio audio(dir.path());
  dir.Put("Sounds/empty.mp3", "");
  for (const char* path : {"Sounds/missing.mp3", "Sounds/empty.mp3", "Sounds", ""}) {
    SCOPED_TRACE(path);
    // A new capture for each path, so the count of one warning applies to that path alone.
    LogCapture log;
    const int id = audio.Load(path);
    EXPECT_EQ(id, AudioPlayer::kNoSound);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPrefix("Audio: cannot load \"" + std::string(path) + "\""));
    audio.Play(id);
  }
  // An id that no Load() returned must be ignored just like kNoSound.
  audio.Play(12345);
  EXPECT_TRUE(audio.played().empty());
}

TEST_F(AudioTest, StaticPlayerIsReplaceable) {
  auto headless = std::make_unique<HeadlessAudio>(dir.path());
  // Ownership moves to Audio below, so this plain pointer is the only way back to the record. It
  // is last used before Shutdown().
  HeadlessAudio* recorder = headless.get();
  Audio::SetPlayer(std::move(headless));
  Audio::Play(Audio::Load("Sounds/audio_deal.mp3"));
  EXPECT_EQ(recorder->playedPaths(), std::vector<std::string>{"Sounds/audio_deal.mp3"});
  Audio::Shutdown();
  std::string savedRoot = Resources::root();
  // With no player set, the next Load() has to find one by itself. The root is changed before that
  // call so it looks in this test's folder.
  Resources::SetRoot(dir.path());
  EXPECT_NE(Audio::Load("Sounds/audio_deal.mp3"), AudioPlayer::kNoSound) << "the stand-in reads the game's resources";
  Audio::Shutdown();
  // The root is shared by the whole process, so later tests need the old one back.
  Resources::SetRoot(savedRoot);
}

TEST_F(AudioTest, SdlMixerLoadsAndPlaysMoreThanThePool) {
  // Must be set before SdlAudio opens the device. The final 0 keeps a driver already chosen in the
  // environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  LogCapture log;
  SdlAudio audio(dir.path());
  ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines()[0].text);
  const int deal = audio.Load("Sounds/audio_deal.mp3");
  EXPECT_NE(deal, AudioPlayer::kNoSound);
  EXPECT_EQ(audio.Load("Sounds/missing.mp3"), AudioPlayer::kNoSound);
  EXPECT_TRUE(log.ContainsPrefix("Audio: cannot load \"Sounds/missing.mp3\""));
  // Unlike the missing file, this one can be opened, and the load fails only because its content
  // is no sound.
  dir.Put("Sounds/junk.mp3", "not a sound at all");
  EXPECT_EQ(audio.Load("Sounds/junk.mp3"), AudioPlayer::kNoSound);
  // More sounds than channels: the oldest give way, nothing fails.
  log.Clear();
  // The log was cleared of the load warnings above, so a line found afterwards can only come from
  // playing.
  for (int i = 0; i < AudioPlayer::kChannels + 5; ++i) audio.Play(deal, 0.8f);
  // The text after << is evaluated only when the check fails, so lines()[0] is never read from an
  // empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

// The generated game sounds decode with the mixer, when the build has made them.
TEST(AudioResourcesTest, GameSoundsLoadWithTheMixer) {
  const std::string root = KLONDIKE_RESOURCE_DIR;
  // A skip returns from the test here, so the mixer is not opened without the generated files.
  if (!std::filesystem::exists(root + "/Sounds/audio_deal.mp3")) GTEST_SKIP() << "sounds not generated in this build";
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudio audio(root);
  ASSERT_TRUE(audio.isOpen());
  for (const char* name : {"audio_deal.mp3", "audio_btn_click.mp3", "audio_card_collect_10.mp3"})
    EXPECT_NE(audio.Load(std::string("Sounds/") + name), AudioPlayer::kNoSound) << name;
}

}  // namespace
