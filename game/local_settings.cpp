/*
 * Maps each named setting to an integer key and pushes some changes on to live objects. Flags are
 * stored as 1 or 0, and a key that was never written reads as false, so InitFirst has to run
 * before the flags whose default is true can be relied on. Two setters reach beyond the store: the
 * sound switch updates the SoundManager and the show-three switch makes the waste lay itself out
 * again.
 */
#include "game/local_settings.h"

#include "assist/sound_manager.h"
#include "board/waste.h"
#include "engine/storage/settings.h"
#include "game/board_manager.h"

int LocalSettings::GetInt(const std::string& key, int fallback) { return engine::Settings::GetInt(key, fallback); }

// Every setter ends up here, so a changed value is saved without a separate call.
void LocalSettings::SetInt(const std::string& key, int value) {
  engine::Settings::SetInt(key, value);
  engine::Settings::Save();
}

int LocalSettings::FrontIndex() { return GetInt("FrontIndex", 1); }
void LocalSettings::SetFrontIndex(int v) { SetInt("FrontIndex", v); }
int LocalSettings::BehindIndex() { return GetInt("BehindIndex", 1); }
void LocalSettings::SetBehindIndex(int v) { SetInt("BehindIndex", v); }
int LocalSettings::WallIndex() { return GetInt("WallIndex", 1); }
void LocalSettings::SetWallIndex(int v) { SetInt("WallIndex", v); }

bool LocalSettings::PlaySound() { return GetFlag("PlaySound"); }
// The SoundManager holds its own copy of the switch, which has to follow the stored one. Without a
// manager only the setting changes.
void LocalSettings::SetPlaySound(bool on) {
  SetFlag("PlaySound", on);
  if (SoundManager::instance) SoundManager::instance->enableSound = on;
}

bool LocalSettings::IsDraw3() { return GetFlag("IsDraw3"); }
void LocalSettings::SetIsDraw3(bool on) { SetFlag("IsDraw3", on); }
bool LocalSettings::IsLeftHand() { return GetFlag("IsLeftHand"); }
void LocalSettings::SetIsLeftHand(bool on) { SetFlag("IsLeftHand", on); }
bool LocalSettings::QuickPlay() { return GetFlag("QuickPlay"); }
void LocalSettings::SetQuickPlay(bool on) { SetFlag("QuickPlay", on); }

bool LocalSettings::IsShow3() { return GetFlag("IsShow3"); }
void LocalSettings::SetIsShow3(bool on) {
  // The waste lays itself out one fixed step later, so it sees the new value.
  if (BoardManager::instance && BoardManager::instance->waste) BoardManager::instance->waste->RefreshChildren();
  SetFlag("IsShow3", on);
}

bool LocalSettings::IsRated() { return GetFlag("IsRated"); }
void LocalSettings::SetIsRated(bool on) { SetFlag("IsRated", on); }
bool LocalSettings::IsNewPlayer() { return GetFlag("IsNewPlayer"); }
void LocalSettings::SetIsNewPlayer(bool on) { SetFlag("IsNewPlayer", on); }
bool LocalSettings::IsAccepted() { return GetFlag("IsAccepted"); }
void LocalSettings::SetIsAccepted(bool on) { SetFlag("IsAccepted", on); }
// InitFirst does not write this counter; it starts from the fallback 0.
int LocalSettings::NewGameCount() { return GetInt("NewGameCount", 0); }
void LocalSettings::SetNewGameCount(int v) { SetInt("NewGameCount", v); }

void LocalSettings::InitFirst() {
  if (!GetFlag("Initialization")) {
    SetFrontIndex(1);
    SetBehindIndex(1);
    SetWallIndex(1);
    SetPlaySound(true);
    SetIsDraw3(false);
    SetIsLeftHand(false);
    SetQuickPlay(true);
    SetIsShow3(true);
    SetIsRated(false);
    SetIsNewPlayer(true);
    SetIsAccepted(false);
    // Written last, so a first run that is cut short before this point writes all the defaults
    // again next time.
    SetFlag("Initialization", true);
    engine::Settings::Save();
  } else if (SoundManager::instance) {
    // On later runs no setter is called, so the stored switch is copied to the SoundManager here.
    // The manager must already exist for that.
    SoundManager::instance->enableSound = PlaySound();
  }
}
