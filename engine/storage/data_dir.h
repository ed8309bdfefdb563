#pragma once
// The folder the game keeps its own files in: the settings, the saved game.
// Chosen in this order: SetPath, the environment variable KLONDIKE_DATA_DIR,
// $XDG_DATA_HOME/klondike, ~/.local/share/klondike. It is created when the
// first file is written. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DataDir {
 public:
  static std::string Path();
  // Overrides the folder (tests point it at a fresh temp dir); empty goes back
  // to the environment and the default.
  static void SetPath(std::string dir);
  // Creates the folder if needed; false (with the reason) when it cannot be made.
  static bool Ensure(std::string* error = nullptr);
  // The full path of a file in the folder.
  static std::string FilePath(std::string_view name);
  // Grows by one each time SetPath is called, so holders of open files can notice.
  static std::uint64_t generation();
};

}  // namespace engine
