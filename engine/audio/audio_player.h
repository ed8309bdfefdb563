#pragma once
// Short sound effects: load a file by path, answering an id, and play an id.
// A pool of kChannels sounds can play at once; when all are busy the oldest
// one stops for the new one. A file that cannot be loaded gives a warning and
// id 0, which plays nothing. Loading the same path again answers the same id.
//
// Paths are relative to the resource folder given to the player
// ("Sounds/audio_deal.mp3"); absolute paths are kept. Main thread only.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioPlayer {
 public:
  static constexpr int kChannels = 20;
  static constexpr int kNoSound = 0;

  explicit AudioPlayer(std::string resourceRoot);
  virtual ~AudioPlayer() = default;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  int Load(std::string_view path);
  // Plays once at the volume (0 silent .. 1 full, clamped); id 0 or an unknown id plays nothing.
  void Play(int id, float volume = 1);
  // The path an id was loaded from; empty for id 0 and unknown ids.
  std::string PathOf(int id) const;
  std::string FullPath(std::string_view path) const;
  const std::string& resourceRoot() const { return root_; }

 protected:
  // Loads the file into the next slot (the id's slot is id - 1); false when it cannot.
  virtual bool LoadFile(const std::string& fullPath, std::string& error) = 0;
  virtual void PlaySlot(int slot, float volume) = 0;

 private:
  std::string root_;
  std::vector<std::string> paths_;  // by slot
  std::unordered_map<std::string, int> ids_;
};

}  // namespace engine
