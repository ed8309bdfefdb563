#pragma once
// The game's settings store, reached statically: Settings::GetInt("FrontIndex", 1).
// It is the SettingsStore of "settings.json" in the data folder (DataDir),
// opened on first use and opened afresh when the data folder is changed.
//
// When it is saved: Save() writes at once (the game calls it at the moments
// that matter; a kill after it loses nothing). Any other change is saved by
// itself kAutoSaveDelay seconds of unscaled time later, at the start of a
// frame of the current scene, so a burst of changes costs one write. The app
// calls Save() when it is paused or quits; a normal exit saves too.
// Main thread only.
#include <string>
#include <string_view>

#include "engine/storage/settings_store.h"

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr double kAutoSaveDelay = 0.5;

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes pending changes now; false when the write failed (logged, retried later).
  static bool Save();

  // The current store.
  static SettingsStore& Store();
  // Saves and closes the store; the next call opens the one in the current data folder.
  static void Close();
};

}  // namespace engine
