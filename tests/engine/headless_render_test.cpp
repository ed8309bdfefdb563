// The headless renderer draws a small scene into pixels the way a window
// would: order, opacity, texture orientation, re-uploads, the lean of a
// turning card, and screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/resources/sdl_image_file.h"
#include "engine/ui/image.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

class HeadlessRenderTest : public ::testing::Test {
 protected:
  // A 72 x 128 screen: one pixel per ten layout units.
  void SetUp() override {
    renderer_ = SdlRenderer::Headless(72, 128);
    ASSERT_TRUE(renderer_);
    scene_.SetScreenSize(renderer_->outputSize());
  }

  Image* Add(const std::string& name, Color color, Vec2 pos, Vec2 size) {
    Node* n = scene_.root()->AddChild(name);
    n->Place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    auto* img = n->AddComponent<Image>();
    img->color = color;
    return img;
  }

  std::shared_ptr<Texture> Frame(Color clear = Color::Black()) {
    drawer_.Draw(scene_, list_);
    renderer_->Render(list_, clear);
    return renderer_->ReadPixels();
  }

  // Pixel at screen point (x, y up from the bottom), as 0..255 values.
  static std::array<int, 3> At(const Texture& frame, int x, int y) {
    Color c = frame.GetPixel(x, frame.height() - 1 - y);
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
  }

  Scene scene_;
  std::unique_ptr<SdlRenderer> renderer_;
  SceneDrawer drawer_;
  DrawList list_;
};

using Rgb = std::array<int, 3>;

TEST_F(HeadlessRenderTest, LaterImagesCoverEarlierOnesAndOpacityBlends) {
  Add("Blue", kBlue, {-100, 0}, {400, 400});  // pixels 16..56 wide, 44..84 high
  Add("Red", kRed, {100, 0}, {400, 400});     // pixels 36..76 wide
  auto frame = Frame();
  EXPECT_EQ(At(*frame, 20, 64), (Rgb{0, 0, 255}));  // blue alone
  EXPECT_EQ(At(*frame, 45, 64), (Rgb{255, 0, 0}));  // overlap: the later one
  EXPECT_EQ(At(*frame, 5, 64), (Rgb{0, 0, 0}));     // background

  scene_.root()->Find("Red")->GetComponent<Image>()->color.a = 0.5f;
  frame = Frame();
  Rgb mix = At(*frame, 45, 64);
  EXPECT_NEAR(mix[0], 128, 2);
  EXPECT_EQ(mix[1], 0);
  EXPECT_NEAR(mix[2], 128, 2);
}

TEST_F(HeadlessRenderTest, PicturesAreUprightAndRedrawnWhenTheirPixelsChange) {
  // Top half red, bottom half blue, as stored (rows from the top).
  auto texture = Texture::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, y < 2 ? kRed : kBlue);
  Image* img = Add("Picture", kWhite, {0, 0}, {720, 1280});
  img->sprite = Sprite::FromTexture(texture);
  auto frame = Frame();
  EXPECT_EQ(At(*frame, 36, 120), (Rgb{255, 0, 0}));
  EXPECT_EQ(At(*frame, 36, 8), (Rgb{0, 0, 255}));

  texture->Fill(kWhite);
  frame = Frame();
  EXPECT_EQ(At(*frame, 36, 120), (Rgb{255, 255, 255}));
  EXPECT_EQ(At(*frame, 36, 8), (Rgb{255, 255, 255}));
}

TEST_F(HeadlessRenderTest, LeaningPictureLeavesTheCutCornersEmpty) {
  // A white card 400 x 600 units (40 x 60 pixels, 16..56 by 34..94) leaning right.
  Image* card = Add("Card", kWhite, {0, 0}, {400, 600});
  card->sprite = Sprite::FromTexture(Texture::Create(2, 2));
  card->sprite->texture->Fill(kWhite);
  card->skewFactor = 0.4f;  // the top moves 12 pixels right, the bottom 12 left
  auto frame = Frame(kBlue);
  EXPECT_EQ(At(*frame, 36, 64), (Rgb{255, 255, 255}));  // middle
  EXPECT_EQ(At(*frame, 18, 91), (Rgb{0, 0, 255}));      // top-left: the picture moved away
  EXPECT_EQ(At(*frame, 54, 91), (Rgb{255, 255, 255}));  // top-right: still picture
  EXPECT_EQ(At(*frame, 54, 37), (Rgb{0, 0, 255}));      // bottom-right: empty
  EXPECT_EQ(At(*frame, 60, 91), (Rgb{0, 0, 255}));      // never outside the card's own rectangle
}

TEST_F(HeadlessRenderTest, ScreenshotIsThePngOfTheFrame) {
  Add("Red", kRed, {0, 0}, {200, 200});
  auto frame = Frame();
  fs::path file = fs::temp_directory_path() / ("klondike-shot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(renderer_->SaveScreenshot(file.string()));
  std::string error;
  auto back = ReadPngFile(file.string(), error);
  fs::remove(file);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 72);
  EXPECT_EQ(back->height(), 128);
  EXPECT_EQ(back->pixels(), frame->pixels());
}

}  // namespace
