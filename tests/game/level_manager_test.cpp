// Decoding and reading deal files.
#include <gtest/gtest.h>

#include "game/level_manager.h"

namespace {

TEST(LevelManagerTest, DecodesBase64AndRejectsGarbage) {
  struct Case {
    const char* input;
    bool ok;
    const char* text;
  };
  const Case cases[] = {
      {"WyIwMCIsIjFKIl0=", true, "[\"00\",\"1J\"]"},
      {"YQ==", true, "a"},
      {"YWI=", true, "ab"},
      {"YWJj", true, "abc"},
      {"YW Jj\n", true, "abc"},  // whitespace and line breaks are ignored
      {"YWJ", false, ""},        // not a multiple of four
      {"Y=Jj", false, ""},       // fill in the middle
      {"YW!j", false, ""},       // outside the alphabet
      {"", false, ""},
      {"/w==", false, ""},  // byte 0xFF is not UTF-8
  };
  for (const Case& c : cases) {
    auto out = LevelManager::DecodeBase64(c.input);
    EXPECT_EQ(out.has_value(), c.ok) << c.input;
    if (c.ok && out) {
      EXPECT_EQ(*out, c.text) << c.input;
    }
  }
}

TEST(LevelManagerTest, SplitsCodesAndExpandsCourtLetters) {
  auto codes = LevelManager::SplitCodes("[\"0J\",\"20\",\"3K\",\"09\",\"1Q\"]");
  EXPECT_EQ(codes, (std::vector<std::string>{"010", "20", "312", "09", "111"}));
  std::vector<int> ids;
  ASSERT_TRUE(LevelManager::ToCardIds(codes, ids));
  EXPECT_EQ(ids, (std::vector<int>{10, 26, 51, 9, 24}));
}

TEST(LevelManagerTest, MalformedCodesAreRefused) {
  std::vector<int> ids;
  for (const char* bad : {"0A", "4", "413", "013", "", "x1"})
    EXPECT_FALSE(LevelManager::ToCardIds({bad}, ids)) << bad;
}

}  // namespace
