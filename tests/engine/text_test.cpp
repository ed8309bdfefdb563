// Texts: the suit symbols and infinity show (from the fallback face when the
// font lacks them), wrapping and truncation, alignment in the rectangle, and
// when the picture is laid out again.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/text_rasterizer.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

int Coverage(const Texture& t) {
  int n = 0;
  for (std::size_t i = 3; i < t.pixels().size(); i += 4) n += t.pixels()[i] > 0;
  return n;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoot(KLONDIKE_RESOURCE_DIR); }

  Text* AddText(const std::string& s, Vec2 size, float fontSize = 40) {
    Node* n = scene_.root()->AddChild("Text");
    n->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* t = n->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }

  // Draws the text alone; returns its quad's corners (bottom-left, top-left,
  // top-right, bottom-right) and texture.
  const Texture* Draw(Text* t, Vec2 corners[4] = nullptr) {
    list_.Clear();
    t->Draw(list_, {});
    if (list_.batches().empty()) return nullptr;
    const DrawBatch& b = list_.batches()[0];
    if (corners)
      for (int i = 0; i < 4; ++i) corners[i] = b.vertices[i].position;
    return b.texture;
  }

  Scene scene_;
  DrawList list_;
};

TEST_F(TextTest, SuitSymbolsAndInfinityAreRealGlyphs) {
  // DejaVu Sans ExtraLight has none of these glyphs, so they must come from
  // the fallback face; the game's own faces are checked the same way.
  for (std::string font : {std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf"),
                           Resources::FullPath("Fonts/LiberationSans-Regular.ttf"), std::string()}) {
    TextRasterRequest req;
    req.pixelSize = 48;
    req.fontFile = font;
    req.text = "\uE000";  // private use: no face has it, so this is the missing-glyph box
    TextRaster missing = TextRasterizer::Render(req);
    ASSERT_TRUE(missing.texture) << font;
    for (const char* symbol : {"\u2663", "\u2666", "\u2665", "\u2660", "\u221e"}) {
      req.text = symbol;
      TextRaster r = TextRasterizer::Render(req);
      ASSERT_TRUE(r.texture) << symbol;
      EXPECT_GT(Coverage(*r.texture), 50) << symbol << " in " << font;
      bool sameAsMissing = r.width == missing.width && r.height == missing.height &&
                           r.texture->pixels() == missing.texture->pixels();
      EXPECT_FALSE(sameAsMissing) << symbol << " drew the missing-glyph box in " << font;
    }
  }

  Text* t = AddText("\u2663\u2666\u2665\u2660 \u221e", {400, 60});
  const Texture* tex = Draw(t);
  ASSERT_TRUE(tex);
  EXPECT_GT(Coverage(*tex), 200);
}

TEST_F(TextTest, WrapsAtTheRectangleWidthUnlessItOverflows) {
  struct Case {
    const char* text;
    float width;
    HorizontalWrapMode mode;
    int lines;  // 0: more than one
  };
  const Case cases[] = {
      {"one two three four five six seven", 200, HorizontalWrapMode::Wrap, 0},
      {"one two three four five six seven", 200, HorizontalWrapMode::Overflow, 1},
      {"first\nsecond", 600, HorizontalWrapMode::Wrap, 2},
      {"first\nsecond", 600, HorizontalWrapMode::Overflow, 2},
      {"Unbreakablewordthatistoolong", 150, HorizontalWrapMode::Wrap, 0},
      {"short", 600, HorizontalWrapMode::Wrap, 1},
  };
  for (const Case& c : cases) {
    Text* t = AddText(c.text, {c.width, 1000});
    t->horizontalOverflow = c.mode;
    Vec2 q[4];
    ASSERT_TRUE(Draw(t, q)) << c.text;
    if (c.lines > 0) {
      EXPECT_EQ(t->renderedLineCount(), c.lines) << c.text;
    } else {
      EXPECT_GT(t->renderedLineCount(), 1) << c.text;
    }
    if (c.mode == HorizontalWrapMode::Wrap) {
      EXPECT_LE(q[2].x - q[0].x, c.width + 0.5f) << c.text;
    }
    t->node()->Destroy();
    scene_.FlushDestroyed();
  }
}

TEST_F(TextTest, TruncateDropsLinesBelowTheRectangle) {
  Text* t = AddText("one\ntwo\nthree", {400, 70});  // room for one line of 40-unit text
  ASSERT_TRUE(Draw(t));
  EXPECT_EQ(t->renderedLineCount(), 1);
  t->verticalOverflow = VerticalWrapMode::Overflow;
  ASSERT_TRUE(Draw(t));
  EXPECT_EQ(t->renderedLineCount(), 3);
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheRectangle) {
  // The rectangle spans 160..560 x 540..740 on the 720 x 1280 screen.
  Text* t = AddText("Ag", {400, 200});
  const float left = 160, right = 560, bottom = 540, top = 740;
  for (int a = 0; a < 9; ++a) {
    t->alignment = static_cast<TextAnchor>(a);
    Vec2 q[4];
    ASSERT_TRUE(Draw(t, q));
    float x0 = q[0].x, x1 = q[2].x, y0 = q[0].y, y1 = q[1].y;
    int col = a % 3, row = a / 3;  // row 0 is the top
    // The edge (or middle) the alignment names, against the rectangle's.
    float x = col == 0 ? x0 : col == 1 ? (x0 + x1) / 2 : x1;
    float y = row == 0 ? y1 : row == 1 ? (y0 + y1) / 2 : y0;
    EXPECT_NEAR(x, col == 0 ? left : col == 1 ? (left + right) / 2 : right, 1) << "alignment " << a;
    EXPECT_NEAR(y, row == 0 ? top : row == 1 ? (bottom + top) / 2 : bottom, 1) << "alignment " << a;
  }
}

TEST_F(TextTest, LaidOutAgainOnlyWhenTheTextOrItsSizeChanges) {
  Text* t = AddText("Score: 10", {400, 100});
  const Texture* first = Draw(t);
  ASSERT_TRUE(first);
  std::uint64_t id = first->id();
  int height = first->height();

  t->color = {1, 0, 0, 0.5f};  // colour and opacity are applied when drawing
  EXPECT_EQ(Draw(t)->id(), id);
  EXPECT_EQ(list_.batches()[0].vertices[0].color, (Color{1, 0, 0, 0.5f}));

  t->text = "Score: 15";
  EXPECT_NE(Draw(t)->id(), id);

  // Half the screen: rasterised at half the pixel size, still one texel per pixel.
  scene_.SetScreenSize({360, 640});
  Vec2 q[4];
  const Texture* small = Draw(t, q);
  ASSERT_TRUE(small);
  EXPECT_NEAR(small->height(), height / 2.0, 2);
  EXPECT_FLOAT_EQ(q[1].y - q[0].y, static_cast<float>(small->height()));
}

}  // namespace
