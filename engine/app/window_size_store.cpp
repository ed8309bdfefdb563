#include "engine/app/window_size_store.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr int kMinSide = 120;
constexpr int kMaxSide = 16384;
}  // namespace

std::string WindowSizeStore::DataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "klondike").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / "klondike").string();
  return (fs::temp_directory_path() / "klondike").string();
}

WindowSizeStore::WindowSizeStore() : file_((fs::path(DataDirectory()) / "window.json").string()) {}

std::optional<WindowSize> WindowSizeStore::Load() const {
  std::ifstream in(file_);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("width") || !j.contains("height") ||
      !j["width"].is_number_integer() || !j["height"].is_number_integer()) {
    Log::Warning(fmt::format("Window size file {} is unreadable; using the default size", file_));
    return std::nullopt;
  }
  WindowSize s{j["width"].get<int>(), j["height"].get<int>()};
  if (s.width < kMinSide || s.height < kMinSide || s.width > kMaxSide || s.height > kMaxSide) return std::nullopt;
  return s;
}

bool WindowSizeStore::Save(WindowSize size) const {
  std::error_code ec;
  fs::create_directories(fs::path(file_).parent_path(), ec);
  std::string tmp = file_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << '\n';
    out.flush();
    if (!out) {
      Log::Warning(fmt::format("Window size not saved to {}", file_));
      return false;
    }
  }
  fs::rename(tmp, file_, ec);
  if (ec) {
    Log::Warning(fmt::format("Window size not saved to {}: {}", file_, ec.message()));
    return false;
  }
  return true;
}

}  // namespace engine
