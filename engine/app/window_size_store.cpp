/*
 * Loads and saves the window's size as JSON through AtomicFile. Load lets a size through only
 * after the file's status, its JSON shape and the range of both sides have been checked, so
 * callers need just one fallback for an empty result.
 */
#include "engine/app/window_size_store.h"

#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_dir.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr int kMinSide = 120;
constexpr int kMaxSide = 16384;
}  // namespace

WindowSizeStore::WindowSizeStore() : file_(DataDir::FilePath("window.json")) {}

std::optional<WindowSize> WindowSizeStore::Load() const {
  AtomicFile::ReadResult read = AtomicFile::Read(file_);
  if (read.status != AtomicFile::Status::Ok) return std::nullopt;
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches.
  nlohmann::json j = nlohmann::json::parse(read.text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("width") || !j.contains("height") ||
      !j["width"].is_number_integer() || !j["height"].is_number_integer()) {
    Log::Warning(fmt::format("Window size file {} is unreadable; using the default size", file_));
    return std::nullopt;
  }
  WindowSize s{j["width"].get<int>(), j["height"].get<int>()};
  // Both limits are themselves accepted: 120 x 800 loads, 119 x 800 does not.
  if (s.width < kMinSide || s.height < kMinSide || s.width > kMaxSide || s.height > kMaxSide) return std::nullopt;
  return s;
}

bool WindowSizeStore::Save(WindowSize size) const {
  std::error_code ec;
  // Passing ec keeps this call from throwing on a file system error; the result of the write below
  // decides success.
  fs::create_directories(fs::path(file_).parent_path(), ec);
  std::string error;
  if (!AtomicFile::Write(file_, nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() + "\n", &error)) {
    Log::Warning(fmt::format("Window size not saved to {}: {}", file_, error));
    return false;
  }
  return true;
}

}  // namespace engine
