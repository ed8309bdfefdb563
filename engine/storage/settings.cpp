/*
 * Gives static access to one lazily opened SettingsStore and saves it after a short delay. Setters
 * and deletes change the store and then call Changed, which starts a frame ticker if something is
 * unsaved; AutoSave runs each frame until the store is clean. Store compares DataDir's generation
 * on each call, so a folder change swaps the store on the next access.
 */
#include "engine/storage/settings.h"

#include <cstdint>
#include <memory>

#include "engine/core/scene.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/frame_ticker.h"

namespace engine {

namespace {

// After a failed save the automatic retry waits longer.
constexpr double kRetryDelay = 5.0;

struct State {
  std::unique_ptr<SettingsStore> store;
  std::uint64_t generation = 0;
  double due = -1;  // unscaled scene time of the next automatic save
  FrameTicker ticker{[this](Scene& scene) { return AutoSave(scene); }};

  ~State() {
    if (store) store->Save();
  }

  // The first tick at 10.0 sets due to 10.5, and the save happens on the first frame at or after
  // that. Further changes do not move due, so a steady stream of them cannot hold the save off. A
  // failure at 10.5 sets the next try to 15.5.
  bool AutoSave(Scene& scene) {
    if (!store || !store->dirty()) {
      due = -1;
      return false;
    }
    const double now = scene.time().unscaledTime();
    if (due < 0) due = now + Settings::kAutoSaveDelay;
    if (now < due) return true;
    if (store->Save()) {
      due = -1;
      return false;
    }
    due = now + kRetryDelay;
    return true;
  }

  void Changed() {
    if (store && store->dirty()) ticker.Schedule();
  }
};

State& S() {
  static State state;
  return state;
}

}  // namespace

SettingsStore& Settings::Store() {
  State& s = S();
  if (!s.store || s.generation != DataDir::generation()) {
    // The old store saves to its own old path before it is replaced. References from earlier Store
    // calls end here, so don't keep them.
    if (s.store) s.store->Save();
    s.store = std::make_unique<SettingsStore>(DataDir::FilePath(kFileName));
    s.generation = DataDir::generation();
    s.due = -1;
  }
  return *s.store;
}

void Settings::Close() {
  State& s = S();
  if (s.store) s.store->Save();
  s.store.reset();
  s.due = -1;
}

void Settings::SetInt(std::string_view key, int value) {
  Store().SetInt(key, value);
  S().Changed();
}
int Settings::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

void Settings::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
  S().Changed();
}
float Settings::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }

void Settings::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
  S().Changed();
}
std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

bool Settings::HasKey(std::string_view key) { return Store().HasKey(key); }

void Settings::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
  S().Changed();
}

void Settings::DeleteAll() {
  Store().DeleteAll();
  S().Changed();
}

bool Settings::Save() {
  const bool ok = Store().Save();
  // Cleared even after a failure: a ticker still running then begins a new kAutoSaveDelay wait.
  S().due = -1;
  return ok;
}

}  // namespace engine
