#pragma once
// The game's sound effects, reached through the static instance. A burst of
// ordinary sounds is throttled: after one plays, others are dropped for
// kLockSeconds, while priority sounds (button taps, the shake) always play.
//
// Until the engine has its audio module, Play only records the index in
// playedSounds; the sound table and the loading of the files come with it.
#include <vector>

#include "engine/core/component.h"

class SoundManager : public engine::Component {
 public:
  static constexpr float kLockSeconds = 0.075f;
  // "audio_card_shake.mp3" in the sound table.
  static constexpr int kShakeCardSound = 18;

  static SoundManager* instance;

  bool enableSound = true;
  // An ordinary sound played less than kLockSeconds ago.
  bool locked = false;
  // Every index handed to Play while sound was on, oldest first.
  std::vector<int> playedSounds;

  SoundManager();
  void Awake() override;
  void OnDestroy() override;

  void PlaySound(int audioIndex, bool isPrioritySound);
  void Play(int index);
  // A refused move's shake.
  void PlayShakeCardSound() { PlaySound(kShakeCardSound, true); }
  void Unlock() { locked = false; }
};
