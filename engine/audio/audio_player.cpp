/*
 * Maps paths to ids and guards playback, leaving decoding and sound output to the subclass. Ids
 * count up from 1 in load order, so id n lives in slot n - 1 both here and in the subclass.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

AudioPlayer::AudioPlayer(std::string resourceRoot) : root_(std::move(resourceRoot)) {}

std::string AudioPlayer::FullPath(std::string_view path) const {
  if (root_.empty() || (!path.empty() && path.front() == '/')) return std::string(path);
  std::string full = root_;
  if (full.back() != '/') full += '/';
  full += path;
  return full;
}

int AudioPlayer::Load(std::string_view path) {
  std::string key(path);
  if (auto it = ids_.find(key); it != ids_.end()) return it->second;
  std::string error;
  // A failed path is not remembered, so the next Load tries it again. On success the subclass must
  // have filled exactly one slot, or its slots and these ids drift apart.
  if (path.empty() || !LoadFile(FullPath(path), error)) {
    Log::Warning("Audio: cannot load \"" + key + "\"" + (error.empty() ? "" : ": " + error));
    return kNoSound;
  }
  paths_.push_back(key);
  const int id = static_cast<int>(paths_.size());
  ids_.emplace(std::move(key), id);
  return id;
}

void AudioPlayer::Play(int id, float volume) {
  if (id <= 0 || id > static_cast<int>(paths_.size())) return;
  if (!(volume > 0)) volume = 0;  // NaN plays silently too
  PlaySlot(id - 1, std::min(volume, 1.0f));
}

std::string AudioPlayer::PathOf(int id) const {
  if (id <= 0 || id > static_cast<int>(paths_.size())) return {};
  return paths_[static_cast<std::size_t>(id - 1)];
}

}  // namespace engine
