// What the drawn widgets and the tree walk put into the draw list: order,
// opacity, nine-slice cells, preserved aspect and the leaning picture.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"

using namespace engine;

namespace {

// Flat-colour images carry their colour in the vertices, which tells them apart.
Image* AddImage(Node* parent, const std::string& name, Color color, Vec2 pos = {}, Vec2 size = {100, 100}) {
  Node* n = parent->AddChild(name);
  n->Place({0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  auto* img = n->AddComponent<Image>();
  img->color = color;
  return img;
}

// The colour of each quad, in draw order.
std::vector<Color> QuadColors(const DrawList& list) {
  std::vector<Color> out;
  for (const DrawBatch& b : list.batches())
    for (std::size_t i = 0; i < b.vertices.size(); i += 4) out.push_back(b.vertices[i].color);
  return out;
}

std::shared_ptr<Sprite> SpriteWithBorder(int w, int h, SpriteBorder border, float ppu = 2) {
  auto s = Sprite::FromTexture(Texture::Create(w, h), ppu);
  s->border = border;
  return s;
}

TEST(SceneDrawerTest, DrawsInTreeOrderSkippingInactiveAndDisabled) {
  Scene scene;
  const Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1}, d{1, 1, 0, 1}, e{0, 1, 1, 1};
  Image* first = AddImage(scene.root(), "First", a);
  AddImage(first->node(), "Child", b);
  AddImage(scene.root(), "Hidden", d)->node()->SetActive(false);
  AddImage(scene.root(), "Disabled", e)->set_enabled(false);
  AddImage(scene.root(), "Last", c);

  SceneDrawer drawer;
  DrawList list;
  drawer.Draw(scene, list);
  EXPECT_EQ(QuadColors(list), (std::vector<Color>{a, b, c}));

  // Moving a node to the front changes the order; the list is rebuilt, not appended to.
  first->node()->SetAsLastSibling();
  drawer.Draw(scene, list);
  EXPECT_EQ(QuadColors(list), (std::vector<Color>{c, a, b}));
}

TEST(SceneDrawerTest, OpacityGroupsMultiplyDownTheTree) {
  Scene scene;
  Node* outer = scene.root()->AddChild("Outer");
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* onGroup = outer->AddComponent<Image>();
  onGroup->color = {1, 1, 1, 0.8f};
  Node* inner = outer->AddChild("Inner");
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  AddImage(inner, "Deep", Color::White());
  Node* own = outer->AddChild("Own");
  auto* ignoring = own->AddComponent<CanvasGroup>();
  ignoring->alpha = 0.25f;
  ignoring->ignoreParentGroups = true;
  AddImage(own, "Free", Color::White());
  auto* off = outer->AddChild("Off")->AddComponent<CanvasGroup>();
  off->alpha = 0;
  off->set_enabled(false);  // a disabled group has no effect
  AddImage(off->node(), "Shown", Color::White());

  SceneDrawer drawer;
  DrawList list;
  drawer.Draw(scene, list);
  std::vector<Color> colors = QuadColors(list);
  ASSERT_EQ(colors.size(), 4u);
  EXPECT_FLOAT_EQ(colors[0].a, 0.4f);   // its own colour times the group on its node
  EXPECT_FLOAT_EQ(colors[1].a, 0.25f);  // two groups of one half
  EXPECT_FLOAT_EQ(colors[2].a, 0.25f);  // only its own group
  EXPECT_FLOAT_EQ(colors[3].a, 0.5f);
}

TEST(SceneDrawerTest, QuadsLandWhereTheNodesAreOnScreen) {
  Scene scene;
  scene.SetScreenSize({360, 640});  // half the reference size: scale 0.5
  Node* parent = scene.root()->AddChild("Parent");
  parent->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {10, 10});
  parent->set_localScale({2, 2, 1});
  AddImage(parent, "Card", Color::White(), {0, 50}, {100, 147});

  SceneDrawer drawer;
  DrawList list;
  drawer.Draw(scene, list);
  ASSERT_EQ(list.batches().size(), 1u);
  const auto& v = list.batches()[0].vertices;
  // Centre (180, 320) + parent 100 * 0.5 + card 50 * 2 * 0.5 up; 100 wide * 2 * 0.5.
  EXPECT_NEAR(v[0].position.x, 180 + 50 - 50, 1e-3);
  EXPECT_NEAR(v[0].position.y, 320 + 50 - 147 / 2.f, 1e-3);

  // Stretched, pivoted, turned and tilted nodes: the walk places them exactly
  // where the nodes' own transforms say.
  Node* panel = scene.root()->AddChild("Panel");
  panel->StretchToParent(20, 40, 60, 10);
  panel->set_localEulerAngles({0, 30, 12});
  Node* row = panel->AddChild("Row");
  row->set_anchors({0, 0.2f}, {1, 0.4f});
  row->set_pivot({0.2f, 0.9f});
  row->set_sizeDelta({-30, 10});
  row->set_anchoredPosition({5, -7});
  row->set_localEulerAngles({40, 0, -25});
  row->set_localScale({1.5f, 0.5f, 1});
  row->AddComponent<Image>();
  drawer.Draw(scene, list);
  const auto& all = list.batches()[0].vertices;
  ASSERT_EQ(all.size(), 8u);
  Vec2 expected[4];
  row->GetWorldCorners(expected);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(all[4 + i].position.x, expected[i].x, 1e-3) << "corner " << i;
    EXPECT_NEAR(all[4 + i].position.y, expected[i].y, 1e-3) << "corner " << i;
  }
}

TEST(SceneDrawerTest, OverlayLabelsDrawOnTopOnce) {
  Scene scene;
  AddImage(scene.root(), "Board", Color::White());
  Overlay::DrawRect({0, 0, 50, 20}, {0, 0, 0, 0.5f});
  SceneDrawer drawer;
  DrawList list;
  drawer.Draw(scene, list);
  std::vector<Color> colors = QuadColors(list);
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[1], (Color{0, 0, 0, 0.5f}));
  drawer.Draw(scene, list);
  EXPECT_EQ(QuadColors(list).size(), 1u);  // not asked for again this frame
}

TEST(NineSliceTest, BordersKeepTheirSizeAndShrinkWhenTooWide) {
  // 40 x 30 pixel sprite at 2 px per unit, border left 4, bottom 6, right 8, top 2 pixels.
  auto s = SpriteWithBorder(40, 30, {4, 6, 8, 2});
  struct Case {
    Rect rect;
    float x[4], y[4];
  };
  const Case cases[] = {
      // Roomy: borders are 2, 3, 4, 1 units.
      {{0, 0, 100, 50}, {0, 2, 96, 100}, {0, 3, 49, 50}},
      // Narrower than left + right (6 units): both shrink by the same factor.
      {{10, 0, 3, 50}, {10, 11, 11, 13}, {0, 3, 49, 50}},
      // Lower than bottom + top (4 units).
      {{0, -2, 100, 2}, {0, 2, 96, 100}, {-2, -0.5f, -0.5f, 0}},
  };
  for (const Case& c : cases) {
    NineSliceGrid g = ComputeNineSlice(c.rect, *s);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(g.x[i], c.x[i], 1e-4) << "x edge " << i << " of rect w " << c.rect.w;
      EXPECT_NEAR(g.y[i], c.y[i], 1e-4) << "y edge " << i << " of rect h " << c.rect.h;
    }
    // The picture is always cut at the border pixels.
    EXPECT_FLOAT_EQ(g.fx[1], 4.f / 40);
    EXPECT_FLOAT_EQ(g.fx[2], 1 - 8.f / 40);
    EXPECT_FLOAT_EQ(g.fy[1], 6.f / 30);
    EXPECT_FLOAT_EQ(g.fy[2], 1 - 2.f / 30);
  }
}

TEST(NineSliceTest, SlicedImageDrawsNineCellsOrEightWithoutTheCentre) {
  Scene scene;
  Image* img = AddImage(scene.root(), "Panel", Color::White(), {}, {200, 100});
  img->sprite = SpriteWithBorder(40, 40, {10, 10, 10, 10});
  img->type = Image::Type::Sliced;
  DrawList list;
  img->Draw(list, {});
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].vertices.size(), 9u * 4);
  img->fillCenter = false;
  list.Clear();
  img->Draw(list, {});
  EXPECT_EQ(list.batches()[0].vertices.size(), 8u * 4);
  // A simple image of the same sprite is one quad, stretched.
  img->type = Image::Type::Simple;
  list.Clear();
  img->Draw(list, {});
  EXPECT_EQ(list.batches()[0].vertices.size(), 4u);
}

TEST(ImageTest, PreserveAspectFitsThePictureInTheMiddle) {
  Scene scene;
  Image* img = AddImage(scene.root(), "Icon", Color::White(), {}, {100, 100});
  img->sprite = Sprite::FromTexture(Texture::Create(50, 25));  // 2:1
  img->preserveAspect = true;
  EXPECT_EQ(img->DrawnRect(), (Rect{-50, -25, 100, 50}));
  img->node()->SetSize({20, 100});
  EXPECT_EQ(img->DrawnRect(), (Rect{-10, -5, 20, 10}));
  img->SetNativeSize();
  EXPECT_EQ(img->node()->size(), (Vec2{25, 12.5f}));
}

TEST(SkewTest, LeanShearsThePictureAndClipsItToItsRectangle) {
  const Rect r{0, 0, 100, 150};
  Vec2 pos[6], frac[6];
  // No lean: the rectangle itself, showing the whole picture.
  ASSERT_EQ(SkewedPolygon(r, 0, 0.5f, pos, frac), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(pos[i].x == 0 || pos[i].x == 100);
    EXPECT_FLOAT_EQ(frac[i].x, pos[i].x / 100);
    EXPECT_FLOAT_EQ(frac[i].y, pos[i].y / 150);
  }

  for (float skew : {0.2f, -0.5f}) {
    int n = SkewedPolygon(r, skew, 0.5f, pos, frac);
    ASSERT_GE(n, 4);
    for (int i = 0; i < n; ++i) {
      // Everything stays inside the image's own rectangle...
      EXPECT_GE(pos[i].x, -1e-4f);
      EXPECT_LE(pos[i].x, 100 + 1e-4f);
      // ...and shows the picture point that the shear brought there: the top
      // edge moved skew * height relative to the bottom, the middle line stays.
      float pictureX = pos[i].x - skew * (pos[i].y - 75);
      EXPECT_NEAR(frac[i].x, pictureX / 100, 1e-5);
      EXPECT_GE(frac[i].x, -1e-4f);
      EXPECT_LE(frac[i].x, 1 + 1e-4f);
    }
  }
  // A positive lean moves the top to the right: the top edge of what shows
  // starts skew * height / 2 in from the left and runs to the right border.
  int n = SkewedPolygon(r, 0.2f, 0.5f, pos, frac);
  float topMax = -1, topMin = 1000;
  for (int i = 0; i < n; ++i)
    if (pos[i].y == 150) {
      topMax = std::max(topMax, pos[i].x);
      topMin = std::min(topMin, pos[i].x);
    }
  EXPECT_FLOAT_EQ(topMin, 0.2f * 75);
  EXPECT_FLOAT_EQ(topMax, 100);
}

TEST(SkewTest, LeaningImageDrawsAPolygonInsteadOfTheQuad) {
  Scene scene;
  Image* img = AddImage(scene.root(), "Card", Color::White(), {}, {100, 147});
  img->sprite = Sprite::FromTexture(Texture::Create(200, 294));
  img->skewFactor = 0.3f;
  DrawList list;
  img->Draw(list, {});
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].vertices.size(), 6u);  // two corners cut off
  EXPECT_EQ(list.batches()[0].indices.size(), 4u * 3);
}

}  // namespace
