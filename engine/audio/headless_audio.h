#pragma once
// The audio player of headless runs and tests: it plays nothing and records
// what would have played. Loading checks that the file exists and can be read,
// so a missing sound shows up here as it would with real playback.
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"

namespace engine {

class HeadlessAudio : public AudioPlayer {
 public:
  struct Played {
    int id;
    std::string path;  // as given to Load
    float volume;
  };

  explicit HeadlessAudio(std::string resourceRoot = {}) : AudioPlayer(std::move(resourceRoot)) {}

  const std::vector<Played>& played() const { return played_; }
  std::vector<std::string> playedPaths() const;
  void ClearPlayed() { played_.clear(); }

 protected:
  bool LoadFile(const std::string& fullPath, std::string& error) override;
  void PlaySlot(int slot, float volume) override;

 private:
  std::vector<Played> played_;
};

}  // namespace engine
