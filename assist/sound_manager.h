#pragma once
// The game's sound effects, reached through the static instance. A burst of
// ordinary sounds is throttled: after one plays, others are dropped for
// kLockSeconds, while priority sounds (button taps, the shake) always play.
//
// Until the engine has its audio module, Play only records the index in
// playedSounds; the sound table and the loading of the files come with it.
#include <array>
#include <vector>

#include "engine/core/component.h"

class SoundManager : public engine::Component {
 public:
  static constexpr float kLockSeconds = 0.075f;
  // "audio_card_shake.mp3" in the sound table.
  static constexpr int kShakeCardSound = 18;

  static SoundManager* instance;

  // The sound files under "Sounds/", in table order.
  static constexpr std::array<const char*, 24> dict = {
      "audio_btn_click.mp3",       "audio_deal.mp3",           "audio_card_flip.mp3",
      "audio_card_flip_over.mp3",  "audio_auto_collect.mp3",   "audio_card_collect_1.mp3",
      "audio_card_collect_2.mp3",  "audio_card_collect_3.mp3", "audio_card_collect_4.mp3",
      "audio_card_collect_5.mp3",  "audio_card_collect_6.mp3", "audio_card_collect_7.mp3",
      "audio_card_collect_8.mp3",  "audio_card_collect_9.mp3", "audio_card_collect_10.mp3",
      "audio_card_move_1.mp3",     "audio_card_move_2.mp3",    "audio_undo.mp3",
      "audio_card_shake.mp3",      "audio_game_win.mp3",       "audio_reward_scroll.mp3",
      "audio_button_hint.mp3",     "audio_shuffle.mp3",        "audio_deal_open.mp3",
  };
  // The playback id of each file, from loading it.
  std::vector<int> soundIndex;

  bool enableSound = true;
  // An ordinary sound played less than kLockSeconds ago.
  bool locked = false;
  // Every index handed to Play while sound was on, oldest first.
  std::vector<int> playedSounds;

  SoundManager();
  void Awake() override;
  // Buttons on screen at the first frame get their tap sound.
  void Start() override;
  void InitSoundRes();
  void OnDestroy() override;

  void PlaySound(int audioIndex, bool isPrioritySound);
  void Play(int index);
  // A refused move's shake.
  void PlayShakeCardSound() { PlaySound(kShakeCardSound, true); }

  // Board sounds: a run or a single card laid on a column, a draw from the
  // stock or the waste turned back, and the rising notes of cards reaching
  // the foundations (collects less than two seconds apart climb).
  int collectCardSoundIndex = 0;
  void PlayDropCardSound(bool isMultiple) { PlaySound(isMultiple ? 16 : 17, false); }
  void PlayDrawCardSound(bool isReturn) { PlaySound(isReturn ? 2 : 3, false); }
  void PlayCollectCardSound();
  void ResetIndex() { collectCardSoundIndex = 0; }
  // Dealing: the riffle as the cards leave the stock, then the turn of the tops.
  void PlayDealCardSound() { PlaySound(1, false); }
  void PlayDealOpenSound() { PlaySound(23, false); }
  void Unlock() { locked = false; }
};
