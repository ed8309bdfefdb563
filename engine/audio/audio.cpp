#include "engine/audio/audio.h"

#include "engine/audio/headless_audio.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
std::unique_ptr<AudioPlayer>& Current() {
  static std::unique_ptr<AudioPlayer> player;
  return player;
}
}  // namespace

AudioPlayer& Audio::Player() {
  auto& p = Current();
  // Until the app sets a real player, sounds are found in the game's resources
  // and only recorded.
  if (!p) p = std::make_unique<HeadlessAudio>(Resources::root());
  return *p;
}

void Audio::SetPlayer(std::unique_ptr<AudioPlayer> player) { Current() = std::move(player); }
void Audio::Shutdown() { Current().reset(); }

int Audio::Load(std::string_view path) { return Player().Load(path); }
void Audio::Play(int id, float volume) { Player().Play(id, volume); }

}  // namespace engine
