#pragma once
// The player's settings and a few lifetime counters, each one integer key of
// the persistent settings store. Every write is committed at once.
#include <string>

class LocalSettings {
 public:
  static int FrontIndex();
  static void SetFrontIndex(int v);
  static int BehindIndex();
  static void SetBehindIndex(int v);
  static int WallIndex();
  static void SetWallIndex(int v);
  static bool PlaySound();
  static void SetPlaySound(bool on);
  static bool IsDraw3();
  static void SetIsDraw3(bool on);
  static bool IsLeftHand();
  static void SetIsLeftHand(bool on);
  static bool QuickPlay();
  static void SetQuickPlay(bool on);
  static bool IsShow3();
  static void SetIsShow3(bool on);
  static bool IsRated();
  static void SetIsRated(bool on);
  static bool IsNewPlayer();
  static void SetIsNewPlayer(bool on);
  static bool IsAccepted();
  static void SetIsAccepted(bool on);
  static int NewGameCount();
  static void SetNewGameCount(int v);

  // Writes the defaults once per installation.
  static void InitFirst();

 private:
  static int GetInt(const std::string& key, int fallback);
  static void SetInt(const std::string& key, int value);
  static bool GetFlag(const std::string& key) { return GetInt(key, 0) == 1; }
  static void SetFlag(const std::string& key, bool on) { SetInt(key, on ? 1 : 0); }
};
