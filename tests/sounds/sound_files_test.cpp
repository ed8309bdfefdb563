// The generated sound effects, decoded through SDL_mixer the way the game
// loads them: real MP3, short, with headroom and without clicks at the ends,
// and a collect series that climbs a scale.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "audio_analysis.h"

namespace fs = std::filesystem;
using sound_test::Pcm;

namespace {

const fs::path kSoundDir = fs::path(KLONDIKE_RESOURCE_DIR) / "Sounds";

struct SoundFile {
  const char* name;
  // Exclusive upper limit on the decoded length; the win sound alone gets more than 1.5 s.
  double maxSeconds;
};

// The sound manager's table, in its order.
constexpr SoundFile kSounds[] = {
    {"audio_btn_click.mp3", 1.5},          {"audio_deal.mp3", 1.5},
    {"audio_card_flip.mp3", 1.5},          {"audio_card_flip_over.mp3", 1.5},
    {"audio_auto_collect.mp3", 1.5},       {"audio_card_collect_1.mp3", 1.5},
    {"audio_card_collect_2.mp3", 1.5},     {"audio_card_collect_3.mp3", 1.5},
    {"audio_card_collect_4.mp3", 1.5},     {"audio_card_collect_5.mp3", 1.5},
    {"audio_card_collect_6.mp3", 1.5},     {"audio_card_collect_7.mp3", 1.5},
    {"audio_card_collect_8.mp3", 1.5},     {"audio_card_collect_9.mp3", 1.5},
    {"audio_card_collect_10.mp3", 1.5},    {"audio_card_move_1.mp3", 1.5},
    {"audio_card_move_2.mp3", 1.5},        {"audio_undo.mp3", 1.5},
    {"audio_card_shake.mp3", 1.5},         {"audio_game_win.mp3", 4.0},
    {"audio_reward_scroll.mp3", 1.5},      {"audio_button_hint.mp3", 1.5},
    {"audio_shuffle.mp3", 1.5},            {"audio_deal_open.mp3", 1.5},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SoundFile& f, std::ostream* os) { *os << f.name; }

// Opens the audio device once for the whole test program, since Decode needs an open mixer to load
// and convert a file.
class Mixer : public ::testing::Environment {
 public:
  void SetUp() override {
    // The dummy driver lets the tests run without a sound card; the final 0 keeps a driver already
    // set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_Quit();
  }
};

// Registered during static initialisation, so it is in place before the tests run. gtest owns the
// object and deletes it, so nothing here may.
const auto* const kMixer = ::testing::AddGlobalTestEnvironment(new Mixer);

// Loads a file as the game does and keeps the first channel as floats.
Pcm Decode(const std::string& name) {
  Pcm pcm;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Asks for the format the device really has, because loaded chunks are converted to it. On
  // failure the Pcm comes back empty, which callers check before measuring.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    ADD_FAILURE() << "mixer not open";
    return pcm;
  }
  Mix_Chunk* chunk = Mix_LoadWAV((kSoundDir / name).c_str());
  if (chunk == nullptr) {
    ADD_FAILURE() << name << ": " << Mix_GetError();
    return pcm;
  }
  pcm.rate = rate;
  // alen counts bytes, so divide by the bytes per sample and then by the channels: 352800 bytes of
  // stereo float are 352800 / 4 / 2 = 44100 frames, one second at 44.1 kHz.
  const std::size_t frames = chunk->alen / (SDL_AUDIO_BITSIZE(format) / 8) / channels;
  pcm.samples.resize(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    // Channels are interleaved, so the first channel of frame i sits at i * channels: frame 3 in
    // stereo is sample 6.
    const std::size_t at = i * static_cast<std::size_t>(channels);
    if (format == AUDIO_F32SYS) {
      pcm.samples[i] = reinterpret_cast<const float*>(chunk->abuf)[at];
    } else if (format == AUDIO_S16SYS) {
      // Dividing by 32768 maps the lowest 16-bit value to exactly -1, matching the float range.
      pcm.samples[i] = reinterpret_cast<const Sint16*>(chunk->abuf)[at] / 32768.0f;
    } else {
      ADD_FAILURE() << "unexpected mixer format " << format;
      break;
    }
  }
  // The samples have been copied by now, and the unexpected-format branch breaks out of the loop
  // instead of returning, so the chunk is freed there too.
  Mix_FreeChunk(chunk);
  return pcm;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundFileTest : public ::testing::TestWithParam<SoundFile> {};

TEST_P(SoundFileTest, IsMpegLayer3At44kHz) {
  const std::vector<unsigned char> bytes = ReadBytes(kSoundDir / GetParam().name);
  ASSERT_GE(bytes.size(), 4u) << GetParam().name << " is missing or empty";
  // Frame sync, MPEG-1, Layer III; then the 44.1 kHz sample-rate index.
  EXPECT_EQ(bytes[0], 0xFF);
  // The mask drops the lowest bit, which only tells whether a checksum follows, so 0xFA and 0xFB
  // both pass. The file has to begin with an audio frame: a leading ID3 tag would fail already at
  // the first byte.
  EXPECT_EQ(bytes[1] & 0xFE, 0xFA);
  EXPECT_EQ((bytes[2] >> 2) & 0x3, 0);
}

TEST_P(SoundFileTest, DecodesShortLoudEnoughWithHeadroomAndQuietEnds) {
  const Pcm pcm = Decode(GetParam().name);
  // Must come before the measurements: an empty Pcm may have rate 0, and Seconds would then divide
  // by zero.
  ASSERT_FALSE(pcm.samples.empty());
  const double seconds = pcm.Seconds();
  const double peak = sound_test::PeakDb(pcm.samples);
  // At 44.1 kHz this window holds 44 samples, as the index 44.1 is cut to a whole number.
  const double start = sound_test::PeakDb(pcm.Window(0, 0.001));
  const double end = sound_test::PeakDb(pcm.Window(seconds - 0.003, seconds));
  std::printf("%-28s %6.3f s  peak %6.2f dBFS  rms %6.2f dBFS  first ms %6.1f  last 3 ms %6.1f\n",
              GetParam().name, seconds, peak, sound_test::RmsDb(pcm.samples), start, end);

  EXPECT_GT(seconds, 0.05);
  EXPECT_LT(seconds, GetParam().maxSeconds);
  // As gains, -1 dB is about 0.89 of full scale, -20 dB is 0.1 and -50 dB about 0.003.
  EXPECT_LE(peak, -1.0);
  EXPECT_GE(peak, -20.0) << "too faint to hear over the game";
  EXPECT_LT(start, -50.0) << "audible step at the start";
  EXPECT_LT(end, -50.0) << "audible step at the end";
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundFileTest, ::testing::ValuesIn(kSounds),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Cutting at the dot leaves only characters gtest accepts in a name:
                           // audio_deal.mp3 becomes audio_deal.
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

TEST(CollectSeries, RisesStepByStepThroughAScale) {
  std::vector<double> hz;
  for (int note = 1; note <= 10; ++note) {
    const Pcm pcm = Decode("audio_card_collect_" + std::to_string(note) + ".mp3");
    // Stops the test at the first file that fails to load, so hz holds all ten notes when front,
    // back and the steps are read.
    ASSERT_FALSE(pcm.samples.empty());
    // Past the card's tap at the start, while the note rings.
    hz.push_back(sound_test::DominantHz(pcm.Window(0.04, 0.24), pcm.rate, 150, 3000));
    std::printf("collect %2d: %7.1f Hz\n", note, hz.back());
  }
  // These limits lie inside the scanned 150 to 3000 Hz, so a search that ends at either edge of
  // the scan fails.
  EXPECT_GT(hz.front(), 250.0);
  EXPECT_LT(hz.back(), 2000.0);
  for (std::size_t i = 1; i < hz.size(); ++i) {
    // Twelve semitones make a doubling: from 440 Hz to 493.9 Hz the result is 2.0. Together the
    // three checks admit steps of one to four whole semitones, each within 0.3.
    const double semitones = 12.0 * std::log2(hz[i] / hz[i - 1]);
    // Steps of a pentatonic or major scale, in tune with each other.
    EXPECT_GE(semitones, 0.7) << "note " << i + 1 << " does not rise";
    EXPECT_LE(semitones, 4.3) << "note " << i + 1 << " leaps";
    EXPECT_NEAR(semitones, std::round(semitones), 0.3) << "note " << i + 1 << " is out of tune";
  }
}

TEST(Generator, WritesTheSameBytesEveryRun) {
  // Per process, so two build trees testing at once do not share it.
  const fs::path dir = fs::path(::testing::TempDir()) / ("soundgen-again-" + std::to_string(getpid()));
  // Clears what an earlier run with the same process number may have left, so old files cannot
  // stand in for new ones.
  fs::remove_all(dir);
  const std::string command = std::string("\"") + SOUNDGEN_PATH + "\" \"" + dir.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const SoundFile& sound : kSounds) {
    // EXPECT rather than ASSERT, so one run names each file that differs.
    EXPECT_EQ(ReadBytes(dir / sound.name), ReadBytes(kSoundDir / sound.name)) << sound.name;
  }
  fs::remove_all(dir);
}

}  // namespace
