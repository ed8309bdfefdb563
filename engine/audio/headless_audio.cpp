/*
 * Stands in for real playback by testing that files can be read and keeping a list of requested
 * sounds in order.
 */
#include "engine/audio/headless_audio.h"

#include <fstream>

namespace engine {

bool HeadlessAudio::LoadFile(const std::string& fullPath, std::string& error) {
  std::ifstream in(fullPath, std::ios::binary);
  char byte;
  // Reading one byte makes an empty file fail as well as a missing one.
  if (!in || !in.get(byte)) {
    error = "no readable file at " + fullPath;
    return false;
  }
  return true;
}

void HeadlessAudio::PlaySlot(int slot, float volume) { played_.push_back({slot + 1, PathOf(slot + 1), volume}); }

std::vector<std::string> HeadlessAudio::playedPaths() const {
  std::vector<std::string> paths;
  paths.reserve(played_.size());
  for (const auto& p : played_) paths.push_back(p.path);
  return paths;
}

}  // namespace engine
