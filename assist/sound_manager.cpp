/*
 * Loads the sound table on Awake and plays sounds by their position in it, so the order of dict
 * must agree with the indexes used here. PlaySound applies the lock and passes on to Play. The
 * constructor registers the two messages by the names that Invoke later uses.
 */
#include "assist/sound_manager.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

SoundManager* SoundManager::instance = nullptr;

SoundManager::SoundManager() {
  OnMessage("Unlock", [this] { Unlock(); });
  OnMessage("ResetIndex", [this] { ResetIndex(); });
}

void SoundManager::Awake() {
  instance = this;
  InitSoundRes();
}

void SoundManager::InitSoundRes() {
  // Clearing first keeps the ids lined up with dict if this runs again.
  soundIndex.clear();
  for (const char* file : dict) soundIndex.push_back(engine::Audio::Load(std::string("Sounds/") + file));
}

void SoundManager::Start() {
  std::vector<engine::Button*> buttons;
  scene()->root()->GetComponentsInChildren<engine::Button>(buttons, false);
  for (engine::Button* button : buttons) {
    int sound = button->node()->name() == "Hint" ? 21 : 0;
    button->onClick.AddListener([sound] {
      // The instance is looked up at the tap, so a tap after the manager is destroyed does
      // nothing.
      if (instance) instance->PlaySound(sound, true);
    });
  }
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlaySound(int audioIndex, bool isPrioritySound) {
  if (!isPrioritySound && locked) return;
  // Priority sounds take the lock too, so they also hold back ordinary ones.
  locked = true;
  Play(audioIndex);
  // Each sound schedules its own unlock and none is cancelled, so the lock
  // clears kLockSeconds after the first sound of a burst.
  Invoke("Unlock", kLockSeconds);
}

void SoundManager::Play(int index) {
  if (!enableSound) return;
  playedSounds.push_back(index);
  if (index >= 0 && index < static_cast<int>(soundIndex.size())) engine::Audio::Play(soundIndex[static_cast<std::size_t>(index)]);
}

void SoundManager::PlayCollectCardSound() {
  // Indexes 0 to 9 give sounds 5 to 14, then wrap to 5. The index advances even when the lock
  // drops the sound.
  PlaySound(5 + collectCardSoundIndex, false);
  collectCardSoundIndex = (collectCardSoundIndex + 1) % 10;
  CancelInvoke("ResetIndex");
  Invoke("ResetIndex", 2);
}
