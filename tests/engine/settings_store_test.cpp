// The settings store: values survive a restart, types stay apart, and a
// killed or broken write never costs more than the unsaved changes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings.h"
#include "engine/storage/settings_store.h"
#include "temp_dir.h"

using namespace engine;

namespace {

// Checks that settings reach the disk and come back, first through separate SettingsStore objects
// on one file, then through the static Settings used with a scene. A restart is played by letting
// one store go out of scope and opening another on the same path, so what the second one reads can
// only come from the file. Damaged files are written by hand into the test's own temporary folder.
// The static tests also move the data folder, and must close the store before the next test
// begins.
class SettingsStoreTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir.File("settings.json"); }
  // Matches by prefix, since the rest of the name varies: rfind with position 0 can only match at
  // the very start. The result comes in no particular order.
  std::vector<std::string> BadFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("settings.json.bad-", 0) == 0) out.push_back(e.path().string());
    return out;
  }
  TempDir dir;
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesARestart) {
  {
    SettingsStore store(Path());
    store.SetInt("FrontIndex", 3);
    store.SetInt("Min", std::numeric_limits<int>::min());
    store.SetInt("Max", std::numeric_limits<int>::max());
    // 0.1 has no exact binary form, so the file must hold enough digits to give back the identical
    // float.
    store.SetFloat("Time", 0.1f);
    store.SetFloat("Whole", 2.0f);
    store.SetFloat("Unset", -1.0f);
    // JSON has no number for infinity or NaN, so these two need a form of their own in the file.
    store.SetFloat("Inf", -INFINITY);
    store.SetFloat("Nan", NAN);
    store.SetString("BestStats0", "{\"name\":\"Daily\",\"score\":-1}");
    store.SetString("Suits", "♣♦♥♠ \"quoted\"\n");
    store.SetString("Empty", "");
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store(Path());
  EXPECT_EQ(store.GetInt("FrontIndex"), 3);
  EXPECT_EQ(store.GetInt("Min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("Max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetFloat("Time"), 0.1f);
  EXPECT_EQ(store.GetFloat("Whole"), 2.0f);
  EXPECT_EQ(store.GetFloat("Unset", 7), -1.0f);
  EXPECT_EQ(store.GetFloat("Inf"), -INFINITY);
  // NaN never equals itself, so EXPECT_EQ would fail even on a correct value.
  EXPECT_TRUE(std::isnan(store.GetFloat("Nan")));
  EXPECT_EQ(store.GetString("BestStats0"), "{\"name\":\"Daily\",\"score\":-1}");
  EXPECT_EQ(store.GetString("Suits"), "♣♦♥♠ \"quoted\"\n");
  EXPECT_TRUE(store.HasKey("Empty"));
  // A stored empty text counts as present and wins over the fallback.
  EXPECT_EQ(store.GetString("Empty", "fallback"), "");
  EXPECT_FALSE(store.dirty());
}

TEST_F(SettingsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
  SettingsStore store(Path());
  store.SetInt("I", 1);
  store.SetFloat("F", 1.5f);
  store.SetString("S", "2");
  // Even a lossless step such as int 1 to float is not made: the type must match exactly.
  EXPECT_EQ(store.GetFloat("I", -1), -1);
  EXPECT_EQ(store.GetString("I", "d"), "d");
  EXPECT_EQ(store.GetInt("F", -1), -1);
  EXPECT_EQ(store.GetString("F", "d"), "d");
  EXPECT_EQ(store.GetInt("S", -1), -1);
  EXPECT_EQ(store.GetFloat("S", -1), -1);
  EXPECT_EQ(store.GetInt("Missing", 9), 9);
  // A new type replaces the old one.
  store.SetString("I", "text");
  EXPECT_EQ(store.GetInt("I", -1), -1);
  EXPECT_EQ(store.GetString("I"), "text");
}

TEST_F(SettingsStoreTest, DeleteAndDeleteAllReachTheFile) {
  {
    SettingsStore store(Path());
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.Save();
    store.DeleteKey("A");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.HasKey("B"));
    store.Save();
  }
  {
    SettingsStore store(Path());
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(store.GetInt("B"), 2);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("B"));
    store.Save();
  }
  SettingsStore store(Path());
  EXPECT_FALSE(store.HasKey("B"));
}

TEST_F(SettingsStoreTest, UnsavedChangesAreNotOnDisk) {
  SettingsStore store(Path());
  store.SetInt("A", 1);
  store.Save();
  store.SetInt("A", 2);
  EXPECT_TRUE(store.dirty());
  // A second store on the same path sees only the file, so it still reads 1 while the first holds
  // 2 in memory.
  EXPECT_EQ(SettingsStore(Path()).GetInt("A"), 1);
  // Writing the value it already has leaves nothing to save.
  store.Save();
  store.SetInt("A", 2);
  store.SetFloat("Nan", NAN);
  store.Save();
  // A plain comparison would call NaN changed each time and leave the store dirty for ever; an
  // equal NaN has to count as the same value.
  store.SetFloat("Nan", NAN);
  EXPECT_FALSE(store.dirty());
}

// A kill during a save leaves a half-written temporary file next to the old one.
TEST_F(SettingsStoreTest, HalfWrittenTempFileLeavesTheOldValue) {
  {
    SettingsStore store(Path());
    store.SetInt("NewGameCount", 41);
    store.Save();
  }
  dir.Put("settings.json.tmp", "{\"int\": {\"NewGameCount\": 4");
  LogCapture log;
  {
    SettingsStore store(Path());
    EXPECT_EQ(store.GetInt("NewGameCount"), 41);
    store.SetInt("NewGameCount", 42);
    ASSERT_TRUE(store.Save());
  }
  // A leftover temporary file is no error: loading passes over it without a log line, and the next
  // save gets rid of it.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("settings.json.tmp")));
  EXPECT_EQ(SettingsStore(Path()).GetInt("NewGameCount"), 42);
}

TEST_F(SettingsStoreTest, BrokenFileIsSetAsideAndReadsEmpty) {
  // Takes the text of a real save, so that the truncated case is cut from what the store itself
  // writes.
  const std::string good = [&] {
    SettingsStore store(Path());
    store.SetInt("FrontIndex", 2);
    store.SetString("BestStats0", "{}");
    store.Save();
    return dir.Get("settings.json");
  }();
  struct Case {
    const char* what;
    std::string content;
  };
  // The int 4294967296 is 2^32, past the int range, and 1e300 is past the largest float, about
  // 3.4e38. The junk text passes its length of 3 because its first byte is zero and would
  // otherwise end the string.
  const Case cases[] = {
      {"truncated half way", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"not an object", "[1, 2]"},
      {"section of the wrong type", "{\"int\": [1]}"},
      {"int out of range", "{\"int\": {\"A\": 4294967296}}"},
      {"float too large", "{\"float\": {\"A\": 1e300}}"},
      {"text where an int belongs", "{\"int\": {\"A\": \"1\"}}"},
      {"number where a text belongs", "{\"string\": {\"A\": 1}}"},
      {"binary junk", std::string("\x00\xff\x13", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files set aside by earlier cases would break the count of exactly one below.
    for (const auto& f : BadFiles()) std::filesystem::remove(f);
    dir.Put("settings.json", c.content);
    LogCapture log;
    SettingsStore store(Path());
    EXPECT_FALSE(store.HasKey("FrontIndex"));
    EXPECT_FALSE(store.HasKey("A"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("unreadable"), std::string::npos) << log.lines()[0].text;
    // The broken file is kept whole for a look later, and the store works on.
    const auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 1u);
    std::ifstream in(bad[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
    // The broken file was moved rather than copied, so the next save starts from a free path.
    EXPECT_FALSE(std::filesystem::exists(Path()));
    store.SetInt("FrontIndex", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(Path()).GetInt("FrontIndex"), 3);
  }
}

TEST_F(SettingsStoreTest, SecondBrokenFileDoesNotReplaceTheFirst) {
  dir.Put("settings.json", "{");
  SettingsStore first(Path());
  dir.Put("settings.json", "}");
  SettingsStore second(Path());
  // Both files are set aside in quick succession, so their names must differ even then.
  EXPECT_EQ(BadFiles().size(), 2u);
}

TEST_F(SettingsStoreTest, FailedSaveKeepsChangesAndLogsOnce) {
  // A plain file stands where the path needs a folder, so the folder cannot be created and each
  // save fails.
  dir.Put("blocker", "a file where the folder should be");
  LogCapture log;
  SettingsStore store(dir.File("blocker/settings.json"));
  store.SetInt("A", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.GetInt("A"), 1);
  // Two failed saves give one line, so repeated attempts do not flood the log.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

// The static store: opened in the data folder, saved by itself after a burst of changes.
class SettingsTest : public SettingsStoreTest {
 protected:
  void SetUp() override { DataDir::SetPath(dir.File("data")); }
  void TearDown() override {
    // Closed while the path still names the test's folder. The folder itself still exists, as
    // fixture members are destroyed after TearDown.
    Settings::Close();
    DataDir::SetPath("");
  }
  // Reads through a fresh store, so it reports what is on disk and not what Settings holds; -1
  // means the key is not there.
  int SavedInt(const char* key) { return SettingsStore(dir.File("data/settings.json")).GetInt(key, -1); }
};

TEST_F(SettingsTest, SavesAtOnceOnSaveAndByItselfAfterTheDelay) {
  Settings::SetInt("IsDraw3", 1);
  EXPECT_TRUE(Settings::Save());
  EXPECT_EQ(SavedInt("IsDraw3"), 1) << "the data folder is created on demand";

  Scene scene;
  Settings::SetInt("IsDraw3", 0);
  Settings::SetInt("QuickPlay", 1);
  float elapsed = 0;
  // Stops between 0.15 and 0.05 s short of the delay, which leaves room for rounding in the summed
  // floats. The three frames further down then carry the time at least 0.15 s past it.
  while (elapsed < Settings::kAutoSaveDelay - 0.15f) {
    scene.Frame(0.1f);
    elapsed += 0.1f;
  }
  EXPECT_EQ(SavedInt("IsDraw3"), 1) << "not saved before the delay";
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_EQ(SavedInt("IsDraw3"), 0);
  EXPECT_EQ(SavedInt("QuickPlay"), 1);
  EXPECT_FALSE(Settings::Store().dirty());
}

TEST_F(SettingsTest, AutoSaveSurvivesTheSceneBeingReplaced) {
  {
    Scene first;
    Settings::SetInt("A", 1);
    first.Frame(0.1f);
  }  // destroyed with the save still waiting
  Scene second;
  Settings::SetInt("B", 2);
  // The frames run in the second scene alone, yet A, set under the first, must be written too.
  for (int i = 0; i < 8; ++i) second.Frame(0.1f);
  EXPECT_EQ(SavedInt("A"), 1);
  EXPECT_EQ(SavedInt("B"), 2);
}

TEST_F(SettingsTest, ChangingTheDataFolderOpensItsOwnStore) {
  Settings::SetInt("A", 1);
  DataDir::SetPath(dir.File("other"));
  EXPECT_FALSE(Settings::HasKey("A"));
  // Nothing called Save for this value; the change of folder alone has to write it.
  EXPECT_EQ(SavedInt("A"), 1) << "the old store was saved when it was left";
  Settings::SetInt("A", 2);
  Settings::Save();
  EXPECT_EQ(SettingsStore(dir.File("other/settings.json")).GetInt("A"), 2);
}

}  // namespace
