#pragma once
// The app's audio player, reached statically: Audio::Load("Sounds/audio_deal.mp3"),
// Audio::Play(id). The app installs the SDL player at start-up (or a
// HeadlessAudio for headless runs); until then a HeadlessAudio without a
// resource folder stands in. Main thread only.
#include <memory>
#include <string_view>

#include "engine/audio/audio_player.h"

namespace engine {

class Audio {
 public:
  static int Load(std::string_view path);
  static void Play(int id, float volume = 1);

  static AudioPlayer& Player();
  // Takes over the player; ids from the previous player are no longer valid.
  static void SetPlayer(std::unique_ptr<AudioPlayer> player);
  // Stops and frees the player (before the app closes SDL).
  static void Shutdown();
};

}  // namespace engine
