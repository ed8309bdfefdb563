// Where the game keeps its files: override, environment, XDG, home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/storage/data_dir.h"
#include "temp_dir.h"

using namespace engine;

namespace {

// Sets or clears environment variables for one test and puts them back after.
class EnvGuard {
 public:
  // Only the first call for a name saves the old value, so setting it again in a loop can't
  // replace the value from before the test. A variable that wasn't set is saved as nullopt, and a
  // null value clears the variable.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A nullopt entry is unset again, because setting it to empty text would leave a variable that
  // did not exist before.
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataDirTest, ChoosesOverrideThenEnvironmentThenXdgThenHome) {
  struct Case {
    const char* override;
    const char* klondike;
    const char* xdg;
    const char* expected;
  };
  // Each row takes away the strongest source of the row before. A relative XDG path is passed over
  // just like a missing one, so the last two rows expect the same folder.
  const Case cases[] = {
      {"/o", "/k", "/x", "/o"},
      {"", "/k", "/x", "/k"},
      {"", nullptr, "/x", "/x/klondike"},
      {"", nullptr, "relative", "/home/player/.local/share/klondike"},
      {"", nullptr, nullptr, "/home/player/.local/share/klondike"},
  };
  EnvGuard env;
  env.Set("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    env.Set("KLONDIKE_DATA_DIR", c.klondike);
    env.Set("XDG_DATA_HOME", c.xdg);
    DataDir::SetPath(c.override);
    EXPECT_EQ(DataDir::Path(), c.expected);
  }
  DataDir::SetPath("");
}

TEST(DataDirTest, CreatedOnDemandOrReportsWhy) {
  TempDir dir;
  DataDir::SetPath(dir.File("a/b/klondike"));
  // Choosing a path touches no disk; Ensure then makes the folder together with its missing
  // parents.
  EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
  EXPECT_TRUE(DataDir::Ensure());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b/klondike")));
  EXPECT_EQ(DataDir::FilePath("settings.json"), dir.File("a/b/klondike/settings.json"));

  // A plain file stands where a parent folder is needed, so the folder can't be created.
  dir.Put("file", "x");
  DataDir::SetPath(dir.File("file/klondike"));
  std::string error;
  EXPECT_FALSE(DataDir::Ensure(&error));
  EXPECT_FALSE(error.empty());
  DataDir::SetPath("");
}

}  // namespace
