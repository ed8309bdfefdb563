// Sibling order, lookups and re-parenting of the scene tree.
#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace engine;

namespace {

// Builds small scene trees and checks how order, activity and placement follow from the parent.
// Positions are compared in x and y only, to within 0.001, since they pass through float scaling
// and rotation.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(TreeTest, SiblingIndexAndLookups) {
  Scene scene;
  Node* p = scene.CreateNode("P");
  Node* a = p->AddChild("A");
  Node* b = p->AddChild("B");
  Node* c = p->AddChild("C");
  c->AddChild("Deep")->set_tag("Marker");
  // The order goes from A, B, C to B, C, A; index 0 below restores it.
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(0), b);
  EXPECT_EQ(p->GetChild(2), a);
  a->SetSiblingIndex(0);
  EXPECT_EQ(a->GetSiblingIndex(), 0);
  EXPECT_EQ(p->Find("C/Deep"), scene.FindWithTag("Marker"));
  EXPECT_EQ(p->Find("Deep"), nullptr) << "Find looks at direct children only";
  EXPECT_EQ(p->FindDescendant("Deep"), scene.Find("Deep"));
}

TEST(TreeTest, ReparentKeepingWorldPosition) {
  Scene scene;
  Node* from = scene.CreateNode("From");
  from->set_anchoredPosition({100, 50});
  from->set_localScale({2, 2, 1});
  Node* to = scene.CreateNode("To");
  to->set_anchoredPosition({-200, 300});
  to->set_localEulerAngles({0, 0, 90});
  Node* card = from->AddChild("Card");
  card->set_anchoredPosition({10, 20});
  Vec3 before = card->position();

  card->SetParent(to, true);
  EXPECT_EQ(card->parent(), to);
  ExpectNear(card->position(), before);
  // The new parent has scale 1, so the card must take over the 2 it had from the old one.
  EXPECT_NEAR(card->lossyScale().x, 2.f, 1e-3f);
  // The card was unrotated in the world, so under a parent turned by 90 it needs -90. The angle is
  // expected as -90, not as 270.
  EXPECT_NEAR(card->localEulerAngles().z, -90.f, 1e-3f);
}

TEST(TreeTest, ReparentKeepingLocalValues) {
  Scene scene;
  Node* from = scene.CreateNode("From");
  from->set_anchoredPosition({100, 50});
  Node* to = scene.CreateNode("To");
  to->set_anchoredPosition({-200, 300});
  Node* card = from->AddChild("Card");
  card->set_anchoredPosition({10, 20});
  card->SetParent(to, false);
  ExpectNear(card->localPosition(), {10, 20, 0});
  ExpectNear(card->position(), to->position() + Vec3{10, 20, 0});
}

TEST(TreeTest, ReparentUnderInactiveNodeDeactivates) {
  Scene scene;
  Node* off = scene.CreateNode("Off");
  off->SetActive(false);
  Node* n = scene.CreateNode("N");
  n->SetParent(off);
  // The node's own flag stays set; only the state it gets from its parents changes.
  EXPECT_TRUE(n->activeSelf());
  EXPECT_FALSE(n->activeInHierarchy());
}

TEST(TreeTest, AnchorsPivotAndScreenMapping) {
  Scene scene;  // 720 x 1280 screen: one pixel per layout unit
  scene.SetScreenSize({1440, 2560});
  EXPECT_FLOAT_EQ(scene.scaleFactor(), 2.f);
  Node* bar = scene.CreateNode("Bar");
  bar->set_anchors({0, 1}, {1, 1});  // stretched along the top edge
  bar->set_pivot({0.5f, 1});
  // Along a stretched axis the delta is added to the parent's width, so 0 gives the full 720.
  bar->set_sizeDelta({0, 100});
  EXPECT_FLOAT_EQ(bar->size().x, 720.f);
  ExpectNear(bar->position(), {720, 2560, 0});  // top centre of the screen in pixels
  Node* corner = bar->AddChild("Corner");
  corner->Place({0, 0}, {0, 0}, {10, 10}, {50, 50});
  // The bar is 100 units or 200 pixels high, so its lower edge is at 2360; 10 units more make (20,
  // 2380).
  ExpectNear(corner->position(), {20, 2560 - 200 + 20, 0});
  // The point lies 50 pixels from the corner's pivot on both axes, which is 25 layout units at
  // scale 2.
  Vec2 local = corner->WorldToLocal({20 + 2 * 25, 2360 + 20 + 2 * 25});
  EXPECT_NEAR(local.x, 25, 1e-3);
  EXPECT_NEAR(local.y, 25, 1e-3);
}

}  // namespace
