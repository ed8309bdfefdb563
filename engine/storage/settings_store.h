#pragma once
// The player's persistent settings: integers, floats and texts under text
// keys, kept in one JSON file. Changes stay in memory until Save, which
// replaces the file crash-safely (AtomicFile); after Save returns, a kill
// loses nothing.
//
// A key holds one type; reading it as another type answers the default, as
// does a missing key. A file that cannot be read or parsed is renamed to
// "<file>.bad-<time>", reported in the error log, and the store starts empty.
//
// File form: {"int": {"key": 1}, "float": {"key": 0.5}, "string": {"key": "text"}};
// floats that are not finite are written as "NaN", "Infinity" or "-Infinity".
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  // Loads the file at path (a missing file is an empty store).
  explicit SettingsStore(std::string path);

  void SetInt(std::string_view key, int value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed since the last save; true when the
  // file holds every value. A failure is logged and the changes stay pending.
  bool Save();
  bool dirty() const { return dirty_; }
  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void SetAside(const std::string& reason);
  void Put(std::string_view key, Value value);

  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool saveFailing_ = false;
};

}  // namespace engine
