#pragma once
// Remembers the window's size between runs in a small JSON file,
// {"width": 450, "height": 800}, "window.json" in the game's data folder
// (DataDir: $XDG_DATA_HOME/klondike, else ~/.local/share/klondike).
#include <optional>
#include <string>

namespace engine {

struct WindowSize {
  int width = 0, height = 0;
};

class WindowSizeStore {
 public:
  // The default file in the user's data folder.
  WindowSizeStore();
  explicit WindowSizeStore(std::string file) : file_(std::move(file)) {}

  // Nothing for a missing or unreadable file, or an implausible size.
  std::optional<WindowSize> Load() const;
  // Replaces the file whole (crash-safe); false (logged) on failure.
  bool Save(WindowSize size) const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

}  // namespace engine
