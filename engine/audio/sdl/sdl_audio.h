#pragma once
// Sound playback with SDL2_mixer: kChannels mixing channels, files decoded
// into memory when loaded (MP3, WAV, OGG). If no audio device can be opened,
// a warning is logged and every sound plays silently; the game goes on.
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioPlayer {
 public:
  explicit SdlAudio(std::string resourceRoot);
  ~SdlAudio() override;

  // Whether an audio device is open.
  bool isOpen() const { return open_; }

 protected:
  bool LoadFile(const std::string& fullPath, std::string& error) override;
  void PlaySlot(int slot, float volume) override;

 private:
  bool open_ = false;
  bool ownsSubsystem_ = false;
  std::vector<Mix_Chunk*> chunks_;  // by slot; null when the device is closed
};

}  // namespace engine
