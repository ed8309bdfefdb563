#include "assist/sound_manager.h"

SoundManager* SoundManager::instance = nullptr;

SoundManager::SoundManager() {
  OnMessage("Unlock", [this] { Unlock(); });
  OnMessage("ResetIndex", [this] { ResetIndex(); });
}

void SoundManager::Awake() { instance = this; }

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySound(int audioIndex, bool isPrioritySound) {
  if (!isPrioritySound && locked) return;
  locked = true;
  Play(audioIndex);
  // Each sound schedules its own unlock and none is cancelled, so the lock
  // clears kLockSeconds after the first sound of a burst.
  Invoke("Unlock", kLockSeconds);
}

void SoundManager::Play(int index) {
  if (!enableSound) return;
  playedSounds.push_back(index);
}

void SoundManager::PlayCollectCardSound() {
  PlaySound(5 + collectCardSoundIndex, false);
  collectCardSoundIndex = (collectCardSoundIndex + 1) % 10;
  CancelInvoke("ResetIndex");
  Invoke("ResetIndex", 2);
}
