/*
 * Works out the game's data folder afresh on each call, so a new override or a changed environment
 * variable takes effect at once. The override and its change counter are plain file-level statics
 * with no lock, which ties them to one thread. Ensure and FilePath both build on Path, but only
 * Ensure creates anything on disk.
 */
#include "engine/storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {
std::string g_override;
std::uint64_t g_generation = 0;

std::string FromEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An empty HOME counts as unset; then the user's password database entry is tried, and last the
// current directory.
std::string HomeDir() {
  std::string home = FromEnv("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}
}  // namespace

std::string DataDir::Path() {
  if (!g_override.empty()) return g_override;
  if (std::string dir = FromEnv("KLONDIKE_DATA_DIR"); !dir.empty()) return dir;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (std::string xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/klondike";
  return HomeDir() + "/.local/share/klondike";
}

void DataDir::SetPath(std::string dir) {
  g_override = std::move(dir);
  // Counts calls, not real changes: setting the same folder again still makes Settings::Store
  // reopen its file.
  ++g_generation;
}

std::uint64_t DataDir::generation() { return g_generation; }

bool DataDir::Ensure(std::string* error) {
  const std::filesystem::path dir = Path();
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::create_directories(dir, ec);
  if (!ec && std::filesystem::is_directory(dir, ec)) return true;
  if (error) *error = ec ? ec.message() : "not a directory";
  return false;
}

std::string DataDir::FilePath(std::string_view name) {
  std::string path = Path();
  // "/tmp/x" and "a.txt" give "/tmp/x/a.txt"; a folder that already ends in a slash gets no second
  // one.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace engine
