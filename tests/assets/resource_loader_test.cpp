// Every resource the game asks for by name, loaded through the game's own
// resource loader: atlas sprites, loose pictures, sounds and fonts.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/headless_audio.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/sprite_atlas.h"
#include "resource_names.h"

namespace res = klondike::resources;

namespace {

// Points the loader at the built resources before each test. The log capture is a member, so it
// exists before SetUp runs, and each test gets a fresh one.
struct ResourceLoaderTest : ::testing::Test {
  void SetUp() override { engine::Resources::SetRoot(KLONDIKE_RESOURCE_DIR); }
  engine::LogCapture log;
};

TEST_F(ResourceLoaderTest, EveryPictureLoadsByItsName) {
  auto atlas = engine::Resources::LoadAtlas(res::kCardAtlas);
  ASSERT_TRUE(atlas);
  for (std::string_view name : res::kCardAtlasSprites) {
    auto sprite = atlas->GetSprite(std::string(name));
    ASSERT_TRUE(sprite) << name;
    EXPECT_GT(sprite->nativeSize().x, 0) << name;
  }
  for (const auto& picture : res::kLoosePictures) {
    auto sprite = engine::Resources::LoadSprite(picture.path);
    ASSERT_TRUE(sprite) << picture.path;
    // The border the loader read must agree with the table: non-zero exactly for the pictures
    // marked nineSlice.
    EXPECT_EQ(!sprite->border.IsZero(), picture.nineSlice) << picture.path;
  }
  EXPECT_FALSE(log.ContainsPrefix("Missing"));
}

// The audio loader reports failure with handle 0 and the font lookup with an empty path; nothing
// is played or drawn.
TEST_F(ResourceLoaderTest, EverySoundAndFontIsFound) {
  engine::HeadlessAudio audio(engine::Resources::root());
  for (std::string_view sound : res::kSounds) EXPECT_NE(audio.Load(std::string(sound)), 0) << sound;
  for (std::string_view font : res::kFonts) EXPECT_FALSE(engine::Resources::LoadFontPath(font).empty()) << font;
}

// The wallpapers are numbered 1 to 6, so 7 is the first unused name. This also shows that a failed
// load does log the prefix Missing, without which the check for its absence in
// EveryPictureLoadsByItsName would prove nothing.
TEST_F(ResourceLoaderTest, AMissingNameWarnsAndGivesNothing) {
  EXPECT_FALSE(engine::Resources::LoadSprite("Wall/bg_max_7"));
  EXPECT_FALSE(engine::Resources::LoadAtlas("Cards/NoSuchAtlas"));
  EXPECT_TRUE(log.ContainsPrefix("Missing"));
}

}  // namespace
