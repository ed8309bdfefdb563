/*
 * Builds card nodes from atlas sprites, or from rectangles drawn pixel by pixel when sprites are
 * missing. The constructor settles the face and back once, and MakeCard then reuses that face for
 * each card and adds the symbols as child nodes.
 */
#include "screens/demo/demo_card.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/resources.h"
#include "engine/ui/image.h"

using engine::Color;
using engine::Vec2;

namespace demo {

std::shared_ptr<engine::Texture> MakeRoundedRectTexture(int w, int h, Color fill, Color border, float radius,
                                                         float borderWidth) {
  auto t = engine::Texture::Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Signed distance to the rounded rectangle, sampled at the pixel centre.
      float px = x + 0.5f, py = y + 0.5f;
      // Distance past the straight part of each side, zero inside it. With both above zero the
      // pixel lies in a corner, and the root below measures from the centre of the corner's arc.
      float qx = std::max(std::fabs(px - w / 2.f) - (w / 2.f - radius), 0.f);
      float qy = std::max(std::fabs(py - h / 2.f) - (h / 2.f - radius), 0.f);
      // Zero or less: it gives the depth inside the inner rectangle, where qx and qy are both
      // zero.
      float inner = std::min(std::max(std::fabs(px - w / 2.f) - (w / 2.f - radius), std::fabs(py - h / 2.f) - (h / 2.f - radius)), 0.f);
      float d = std::sqrt(qx * qx + qy * qy) + inner - radius;
      // Turns the distance into a one-pixel soft edge. With w 200, radius 16 and border 2, the
      // pixel at x 0 halfway down has d = 15.5 - 16 = -0.5, so coverage is 1 and edge is 1. At x
      // 2, d is -2.5 and edge is 0, plain fill, so the border covers x 0 and 1.
      float coverage = engine::Clamp01(0.5f - d);
      if (coverage <= 0) continue;
      float edge = engine::Clamp01(d + borderWidth + 0.5f);  // 1 inside the border band
      Color c{engine::Lerp(fill.r, border.r, edge), engine::Lerp(fill.g, border.g, edge),
              engine::Lerp(fill.b, border.b, edge), coverage};
      t->SetPixel(x, y, c);
    }
  }
  return t;
}

DemoCardPictures::DemoCardPictures() {
  if (engine::Resources::Exists("Cards/CardAtlas", ".json")) atlas_ = engine::Resources::LoadAtlas("Cards/CardAtlas");
  face_ = Named("card_img_face_2");
  back_ = Named("card_img_back_1");
  // Checked for each picture on its own, so an atlas that lacks just one of the two names still
  // supplies the other.
  if (!face_)
    face_ = engine::Sprite::FromTexture(MakeRoundedRectTexture(200, 294, Color::FromRGBA8(250, 248, 240),
                                                               Color::FromRGBA8(120, 120, 120), 16, 2));
  if (!back_)
    back_ = engine::Sprite::FromTexture(MakeRoundedRectTexture(200, 294, Color::FromRGBA8(40, 70, 160),
                                                               Color::FromRGBA8(240, 240, 240), 16, 8));
}

std::shared_ptr<engine::Sprite> DemoCardPictures::Named(const std::string& name) const {
  return atlas_ ? atlas_->GetSprite(name) : nullptr;
}

engine::Node* DemoCardPictures::MakeCard(engine::Node* parent, const std::string& name, int suit, int value) const {
  engine::Node* card = parent->AddChild(name);
  card->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
  auto* face = card->AddComponent<engine::Image>();
  face->sprite = face_;

  bool red = suit == 1 || suit == 2;
  auto decorate = [&](const std::string& childName, const std::string& sprite, Vec2 anchor, Vec2 offset) {
    std::shared_ptr<engine::Sprite> s = Named(sprite);
    // A sprite the atlas lacks leaves its symbol out, and the card is still returned.
    if (!s) return;
    engine::Node* n = card->AddChild(childName);
    n->Place(anchor, anchor, offset, s->nativeSize());
    auto* img = n->AddComponent<engine::Image>();
    img->sprite = s;
    img->raycastTarget = false;
  };
  decorate("value", "card_2_value" + std::string(red ? "Red" : "Black") + "_" + std::to_string(value), {0, 1},
           {6, -6});
  decorate("colorSmall", "card_2_colorSmall_" + std::to_string(suit), {1, 1}, {-6, -8});
  // Values above 10 have a big picture of their own: suit 2 with value 11 asks for
  // "card_2_colorBig_2_11", with value 10 for "card_2_colorBig_2".
  decorate("colorBig", "card_2_colorBig_" + std::to_string(suit) + (value > 10 ? "_" + std::to_string(value) : ""),
           {0.5f, 0}, {0, 10});
  if (!atlas_) {
    // Without the atlas: a coloured pip in the middle.
    engine::Node* pip = card->AddChild("colorBig");
    pip->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    auto* img = pip->AddComponent<engine::Image>();
    img->color = red ? Color::FromRGBA8(200, 30, 40) : Color::FromRGBA8(30, 30, 30);
  }
  return card;
}

}  // namespace demo
