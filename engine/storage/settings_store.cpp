/*
 * Keeps settings in a map of typed values and converts them to and from a JSON file with one
 * section per type. The constructor loads the file; setters go through Put, which marks the store
 * dirty only on a real change. Save rewrites the whole document and clears the dirty flag only
 * once the write has succeeded, so failed saves can be repeated. A file with a bad entry is not
 * used in part: the map is emptied and the file moved aside.
 */
#include "engine/storage/settings_store.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/util/clock.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// JSON has no NaN or infinity, so these become strings that FloatFromJson turns back. Widening to
// double is exact: 0.1f is written as 0.10000000149011612 and narrows to the same float again.
Json FloatToJson(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(v);
}

float FloatFromJson(const Json& j, const std::string& key) {
  if (j.is_number()) {
    const double d = j.get<double>();
    // A number such as 1e39 lies beyond the float range, where the cast would be undefined; it
    // falls through to the throw instead.
    if (std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<float>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  throw std::runtime_error("\"" + key + "\" is not a float");
}

// The parser stores non-negative integers as unsigned, and is_number_integer is true for those
// too, so the unsigned test comes first. 2147483647 is accepted; 2147483648 throws, and so does
// 1.0, which is parsed as a float.
int IntFromJson(const Json& j, const std::string& key) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
  }
  throw std::runtime_error("\"" + key + "\" is not a 32-bit integer");
}

// Returns a reference into doc, or to a static empty object when the section is missing, so doc
// must outlive the result.
const Json& Section(const Json& doc, const char* name) {
  static const Json kEmpty = Json::object();
  auto it = doc.find(name);
  if (it == doc.end()) return kEmpty;
  if (!it->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
  return *it;
}

// The fields are zero-padded, so the names of files set aside sort by time.
std::string TimeStamp() {
  const DateTime t = Clock::Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) { Load(); }

void SettingsStore::Load() {
  values_.clear();
  dirty_ = false;
  AtomicFile::ReadResult file = AtomicFile::Read(path_);
  if (file.status == AtomicFile::Status::Missing) return;
  if (file.status == AtomicFile::Status::Failed) {
    SetAside(file.error);
    return;
  }
  try {
    const Json doc = Json::parse(file.text);
    if (!doc.is_object()) throw std::runtime_error("not a JSON object");
    // If a key appears in several sections the last one read wins: string over float over int.
    for (const auto& [key, v] : Section(doc, "int").items()) values_[key] = IntFromJson(v, key);
    for (const auto& [key, v] : Section(doc, "float").items()) values_[key] = FloatFromJson(v, key);
    for (const auto& [key, v] : Section(doc, "string").items()) {
      if (!v.is_string()) throw std::runtime_error("\"" + key + "\" is not a string");
      values_[key] = v.get<std::string>();
    }
  } catch (const std::exception& e) {
    // Drops the entries read before the bad one too, so a later save cannot write a half-loaded
    // set as if it were complete.
    values_.clear();
    SetAside(e.what());
  }
}

// Keeps the broken file for a look later instead of overwriting it with the next save.
void SettingsStore::SetAside(const std::string& reason) {
  const std::string stamp = TimeStamp();
  std::string aside = path_ + ".bad-" + stamp;
  std::error_code ec;
  // On POSIX a rename replaces an existing target, so a free name is looked for first: the plain
  // stamp, then "-1", "-2" and so on up to "-99".
  for (int i = 1; std::filesystem::exists(aside, ec) && i < 100; ++i)
    aside = path_ + ".bad-" + stamp + "-" + std::to_string(i);
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Error("Settings: " + path_ + " is unreadable (" + reason + ") and could not be moved aside (" + ec.message() +
               "); starting with empty settings");
    return;
  }
  Log::Error("Settings: " + path_ + " is unreadable (" + reason + "); moved to " + aside +
             ", starting with empty settings");
}

// Setting a key to another type replaces both type and value: SetInt on a key that held a float
// leaves an int there.
void SettingsStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Same type and value: nothing to save. (Floats compare by bits so NaN counts as unchanged.)
    if (it->second.index() == value.index()) {
      if (auto* f = std::get_if<float>(&value)) {
        const float old = std::get<float>(it->second);
        // Comparing bits also tells 0.0 from -0.0, so a change of sign alone is saved.
        if (std::memcmp(&old, f, sizeof old) == 0) return;
      } else if (it->second == value) {
        return;
      }
    }
    it->second = std::move(value);
  }
  dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null when the key holds another type, and the default is returned. Nothing is
  // converted: a stored float 1 does not read as int 1.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // Erased through the iterator because std::map takes a string_view key in erase only from C++23
  // on.
  values_.erase(it);
  dirty_ = true;
}

void SettingsStore::DeleteAll() {
  // Clearing an empty store leaves it clean, so it causes no write.
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool SettingsStore::Save() {
  // A store that was opened and never changed writes nothing, so a missing file stays missing.
  if (!dirty_) return true;
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value))
      ints[key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      floats[key] = FloatToJson(*f);
    else
      strings[key] = std::get<std::string>(value);
  }
  // The list becomes a JSON object because each entry is a pair that starts with a string.
  // Sections without keys are still written, as empty objects.
  const Json doc = {{"int", std::move(ints)}, {"float", std::move(floats)}, {"string", std::move(strings)}};
  // Texts that are not valid UTF-8 are written with replacement characters, never refused.
  const std::string text = doc.dump(1, '\t', false, Json::error_handler_t::replace);

  std::string error;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  // The error code is not checked here: if the folder is still missing, the write below fails and
  // reports it. A bare file name has no parent and skips this step.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (!AtomicFile::Write(path_, text, &error)) {
    // One line per run of failures; the next save tries again.
    if (!saveFailing_) Log::Error("Settings: could not save " + path_ + ": " + error);
    saveFailing_ = true;
    return false;
  }
  if (saveFailing_) Log::Info("Settings: saved " + path_ + " again");
  saveFailing_ = false;
  dirty_ = false;
  return true;
}

}  // namespace engine
