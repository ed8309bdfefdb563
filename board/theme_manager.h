#pragma once
// Applies the player's card back, face style and wallpaper to the board.
class ThemeManager {
 public:
  static void RefreshTheme();
  static void RefreshWall();
  static void RefreshCardLayout();
  static void RefreshBehind();
  static void RefreshFront();
};
