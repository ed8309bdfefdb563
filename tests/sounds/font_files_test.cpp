// The fonts copied into the resources open with SDL_ttf, are the faces the
// texts expect, and DejaVu Sans carries the suit symbols and "∞".
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct FontFile {
  const char* name;
  const char* family;
  bool bold;
  bool symbols;  // suits and infinity
};

constexpr FontFile kFonts[] = {
    {"LiberationSans-Regular.ttf", "Liberation Sans", false, false},
    {"LiberationSans-Bold.ttf", "Liberation Sans", true, false},
    {"DejaVuSans.ttf", "DejaVu Sans", false, true},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans", true, true},
};

// gtest calls this to print a parameter; without it the struct would be shown as raw bytes.
void PrintTo(const FontFile& f, std::ostream* os) { *os << f.name; }

class FontFileTest : public ::testing::TestWithParam<FontFile> {
 protected:
  // SDL_ttf must be running before a font is opened, so it starts once ahead of the suite's tests
  // and quits after the last of them.
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(FontFileTest, OpensAsTheRightFaceWithTheGlyphsTheGameDraws) {
  const FontFile& f = GetParam();
  const fs::path path = fs::path(KLONDIKE_RESOURCE_DIR) / "Fonts" / f.name;
  TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
  // A null font ends the test here, before the calls below could use it.
  ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();

  EXPECT_STREQ(TTF_FontFaceFamilyName(font), f.family);
  const std::string style = TTF_FontFaceStyleName(font);
  // Checked both ways: a bold file must have Bold in its style name, and a regular one must not.
  EXPECT_EQ(style.find("Bold") != std::string::npos, f.bold) << style;

  // Scores, times, counters and the screens' texts.
  for (char32_t c : std::u32string(U"0123456789:/+-%AZaz")) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  if (f.symbols) {
    for (char32_t c : std::u32string(U"♣♦♥♠∞")) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
  TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, FontFileTest, ::testing::ValuesIn(kFonts), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // gtest takes only letters, digits and underscores in a test name, so DejaVuSans-Bold.ttf
    // becomes DejaVuSans_Bold_ttf.
    if (c == '-' || c == '.') c = '_';
  }
  return name;
});

}  // namespace
