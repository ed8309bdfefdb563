// Loading pictures, atlases, texts, fonts, sounds and templates by path, and
// what a missing or broken resource does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/resources/sdl_image_file.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Loads resources by path from a temporary folder and checks what comes back. Each test writes the
// small files it needs through WriteFile and WritePng, then asks Resources for them, mostly
// without a file extension. The root folder is state shared by the whole process, so SetUp points
// it at the test's own folder and TearDown sets it back. Where loading fails, a LogCapture made
// before the calls collects the messages to check.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep folders apart when tests run in parallel processes.
    dir_ = fs::temp_directory_path() / ("klondike-res-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    Resources::SetRoot(dir_.string());
  }
  void TearDown() override {
    // The root is moved away before the folder is deleted, so it never points at a folder that is
    // gone.
    Resources::SetRoot(KLONDIKE_RESOURCE_DIR);
    fs::remove_all(dir_);
  }

  void WriteFile(const std::string& rel, const std::string& text) {
    // An ofstream does not create missing folders, so they are made first. The temporary stream
    // closes at the end of its statement, which puts the text on disk before any load.
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel) << text;
  }
  // A w x h picture whose pixel (x, y) has red = x and green = y.
  void WritePng(const std::string& rel, int w, int h) {
    Texture t(w, h);
    // Coordinates are stored in 8-bit channels, so pictures should stay within 256 pixels a side
    // for each pixel to be recognisable.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t.SetPixel(x, y, Color::FromRGBA8(x, y, 0, 255));
    fs::create_directories((dir_ / rel).parent_path());
    std::string error;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(WritePngFile(t, (dir_ / rel).string(), error)) << error;
  }

  fs::path dir_;
};

TEST_F(ResourcesTest, LooseSpriteReadsPixelsAndSidecar) {
  WritePng("Cards/card_img_shadow.png", 40, 60);
  WriteFile("Cards/card_img_shadow.json", R"({"pixelsPerUnit": 4, "border": [1, 2, 3, 4]})");
  WritePng("Wall/bg_max_1.png", 20, 10);

  auto shadow = Resources::LoadSprite("Cards/card_img_shadow");
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->pixelsPerUnit, 4);
  EXPECT_EQ(shadow->border, (SpriteBorder{1, 2, 3, 4}));
  // 40 x 60 pixels at 4 pixels per unit give 10 x 15 units.
  EXPECT_EQ(shadow->nativeSize(), (Vec2{10, 15}));
  // Rows come from the top of the file: pixel (7, 9) was written with red 7, green 9.
  EXPECT_EQ(shadow->texture->GetPixel(7, 9), Color::FromRGBA8(7, 9, 0, 255));

  // Without a sidecar: two pixels per unit, no border.
  auto wall = Resources::LoadSprite("Wall/bg_max_1");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->nativeSize(), (Vec2{10, 5}));
  EXPECT_TRUE(wall->border.IsZero());
  EXPECT_EQ(wall->UvAt(0, 1), (Vec2{0, 0}));  // top-left of the sprite is the texture's first row
}

TEST_F(ResourcesTest, PicturesAreCachedUntilTheRootChanges) {
  WritePng("Trophy/trophy_1.png", 4, 4);
  auto a = Resources::LoadTexture("Trophy/trophy_1");
  EXPECT_EQ(a, Resources::LoadTexture("Trophy/trophy_1"));
  // With or without the extension, the path leads to the same cached picture.
  EXPECT_EQ(a, Resources::LoadTexture("Trophy/trophy_1.png"));
  // Setting the same folder again is enough to empty the cache: the file has not changed, yet the
  // next load gives a new object.
  Resources::SetRoot(dir_.string());
  EXPECT_NE(a, Resources::LoadTexture("Trophy/trophy_1"));
}

TEST_F(ResourcesTest, AtlasTableGivesNamedSprites) {
  WritePng("Cards/CardAtlas.png", 64, 32);
  // Two of the four entries are bad: "outside" ends at x = 60 + 10 = 70 in a picture 64 wide, and
  // "no_rect" lacks y, w and h. They are logged and left out, while the rest of the atlas still
  // loads.
  WriteFile("Cards/CardAtlas.json", R"({"texture": "CardAtlas.png", "pixelsPerUnit": 2, "sprites": {
      "card_img_face_1": {"x": 0, "y": 0, "w": 20, "h": 30, "border": [2, 3, 4, 5]},
      "card_1_colorSmall_2": {"x": 40, "y": 8, "w": 8, "h": 6},
      "outside": {"x": 60, "y": 0, "w": 10, "h": 10},
      "no_rect": {"x": 1}}})");
  LogCapture log;
  auto atlas = Resources::LoadAtlas("Cards/CardAtlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 2);
  // Names come back sorted, not in file order: '1' sorts before 'i', so the second entry in the
  // table is listed first.
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"card_1_colorSmall_2", "card_img_face_1"}));
  EXPECT_TRUE(log.ContainsPrefix("Atlas CardAtlas: sprite outside"));
  EXPECT_TRUE(log.ContainsPrefix("Atlas CardAtlas: sprite no_rect"));
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);

  auto face = atlas->GetSprite("card_img_face_1");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->border, (SpriteBorder{2, 3, 4, 5}));
  EXPECT_EQ(face->nativeSize(), (Vec2{10, 15}));

  auto suit = atlas->GetSprite("card_1_colorSmall_2");
  ASSERT_TRUE(suit);
  // Atlas sprites share the atlas picture and differ only in their rectangle.
  EXPECT_EQ(suit->texture, atlas->texture());
  EXPECT_EQ(suit->rect, (PixelRect{40, 8, 8, 6}));
  EXPECT_TRUE(suit->border.IsZero());
  // Lower-left of the sprite: left edge x = 40, bottom edge y = 8 + 6 pixels from the top.
  Vec2 uv = suit->UvAt(0, 0);
  EXPECT_FLOAT_EQ(uv.x, 40.f / 64);
  // v grows downwards from the first row while the sprite's own y grows upwards, so its bottom
  // edge has the larger v: 14 / 32 = 0.4375, against 8 / 32 = 0.25 at the top.
  EXPECT_FLOAT_EQ(uv.y, 14.f / 32);
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesWarnWithThePathAndGiveNothing) {
  // Three ways to be broken: a table that does not parse, a valid table whose picture is absent,
  // and a picture file with other content. The remaining paths below are never written at all.
  WriteFile("Cards/Broken.json", "{ not json");
  WriteFile("Cards/NoTexture.json", R"({"texture": "Gone.png", "sprites": {}})");
  WriteFile("Wall/bg_max_9.png", "this is not a picture");
  LogCapture log;

  EXPECT_EQ(Resources::LoadSprite("Wall/bg_max_7"), nullptr);
  EXPECT_EQ(Resources::LoadSprite("Wall/bg_max_9"), nullptr);
  EXPECT_EQ(Resources::LoadTexture("Trophy/none"), nullptr);
  EXPECT_EQ(Resources::LoadAtlas("Cards/Nothing"), nullptr);
  EXPECT_EQ(Resources::LoadAtlas("Cards/Broken"), nullptr);
  EXPECT_EQ(Resources::LoadAtlas("Cards/NoTexture"), nullptr);
  // Failure looks different by kind: loaders of objects give null, texts an empty optional, and
  // font and sound lookups an empty path.
  EXPECT_FALSE(Resources::LoadText("Level/deal_simple/game_1_53").has_value());
  EXPECT_EQ(Resources::LoadFontPath("Fonts/Nope"), "");
  EXPECT_EQ(Resources::SoundPath("Sounds/audio_none.mp3"), "");

  // Each warning must quote the path the caller asked for. For NoTexture that means the atlas
  // path, so naming only Gone.png would not pass.
  for (const char* path : {"Wall/bg_max_7", "Wall/bg_max_9", "Trophy/none", "Cards/Nothing", "Cards/Broken",
                           "Cards/NoTexture", "Level/deal_simple/game_1_53", "Fonts/Nope", "Sounds/audio_none.mp3"}) {
    bool found = false;
    for (const LogLine& l : log.lines())
      if (l.level == LogLevel::Warning && l.text.find(std::string("\"") + path + "\"") != std::string::npos)
        found = true;
    EXPECT_TRUE(found) << "no warning naming " << path;
  }
}

TEST_F(ResourcesTest, TextsFontsAndSoundsResolveByPath) {
  WriteFile("Level/deal_simple/game_1_53.txt", "WzEsMiwzXQ==");
  WriteFile("Fonts/Face.ttf", "x");
  WriteFile("Sounds/audio_deal.mp3", "x");
  // The text comes back exactly as written; LoadText adds .txt but does not decode the content.
  EXPECT_EQ(Resources::LoadText("Level/deal_simple/game_1_53"), "WzEsMiwzXQ==");
  // Fonts and sounds resolve to a full file path and are not opened as such, so a one-letter file
  // will do. The font lookup adds .ttf, while a sound path carries its own extension.
  EXPECT_EQ(Resources::LoadFontPath("Fonts/Face"), (dir_ / "Fonts/Face.ttf").string());
  EXPECT_EQ(Resources::SoundPath("Sounds/audio_deal.mp3"), (dir_ / "Sounds/audio_deal.mp3").string());
}

TEST_F(ResourcesTest, EnvironmentOverridesTheBuiltFolder) {
  ::setenv("KLONDIKE_RESOURCES", dir_.c_str(), 1);
  // While the variable is set it wins over the argument.
  Resources::SetDefaultRoot("/nowhere");
  EXPECT_EQ(Resources::root(), dir_.string());
  ::unsetenv("KLONDIKE_RESOURCES");
  // With the variable gone, the same call uses its argument, and accepts it even though no such
  // folder was made.
  Resources::SetDefaultRoot("/nowhere");
  EXPECT_EQ(Resources::root(), "/nowhere");
}

TEST_F(ResourcesTest, TemplatesBuildUnderTheParentOrTheSceneRoot) {
  Scene scene;
  // A template is a function that adds its nodes under the given parent and returns the top one,
  // which Instantiate hands back.
  Resources::RegisterTemplate("Prefabs/Test/Card", [](Node* parent) {
    Node* n = parent->AddChild("Card");
    n->AddChild("value");
    return n;
  });
  Node* holder = scene.root()->AddChild("Holder");
  Node* card = Resources::Instantiate("Prefabs/Test/Card", holder);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->parent(), holder);
  EXPECT_TRUE(card->Find("value"));
  // With no parent given, the node goes under the root of the current scene, so a Scene has to
  // exist at this point.
  EXPECT_EQ(Resources::Instantiate("Prefabs/Test/Card")->parent(), scene.root());

  LogCapture log;
  // An unknown name gives null and a warning, even with a valid parent.
  EXPECT_EQ(Resources::Instantiate("Prefabs/Test/Missing", holder), nullptr);
  EXPECT_TRUE(log.Contains("Missing template \"Prefabs/Test/Missing\"", LogLevel::Warning));
}

}  // namespace
