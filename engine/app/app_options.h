#pragma once
// The game binary's command line:
//   --headless              draw offscreen with the software renderer, no window
//   --frames N              stop after N frames (headless default: 60)
//   --screenshot FILE.png   write the last frame (after N frames, or at quit)
//   --size WxH              window size in points, or headless size in pixels
//                           (defaults: the remembered window size or 450x800;
//                           headless 720x1280)
//   --fps N                 target frame rate (0: no cap; default 60)
//   --no-vsync              do not wait for the display's refresh
//   --safe-insets L,T,R,B   pretend the screen has a notch: safe-area insets in pixels
//   --resources DIR         resource folder (default: the one built next to the binary)
//   --show-fps              frame rate label in the corner
//   --help
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;
  int frames = 0;  // 0: until closed (window) or kDefaultHeadlessFrames
  std::string screenshot;
  int width = 0, height = 0;  // 0: default
  int targetFrameRate = 60;
  bool vsync = true;
  int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  std::string resources;
  bool showFps = false;
  std::string title = "Klondike";

  static constexpr int kDefaultHeadlessFrames = 60;
  static constexpr int kDefaultWindowWidth = 450, kDefaultWindowHeight = 800;
  static constexpr int kDefaultHeadlessWidth = 720, kDefaultHeadlessHeight = 1280;
};

struct ParsedOptions {
  AppOptions options;
  bool help = false;
  std::string error;  // empty when the command line was understood
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& args);
ParsedOptions ParseAppOptions(int argc, char** argv);
const char* AppUsage();

}  // namespace engine
