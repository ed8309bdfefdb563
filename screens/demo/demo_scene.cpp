/*
 * Assembles the demo's node tree under the scene root. BuildDemoScene adds the tween animator
 * first, then the background, the titles, the sliding cards, the effects row and the controls. The
 * builders only place nodes and set component fields; the movement comes from the demo components
 * once they start, and the button and toggle react through listeners. Positions are mostly offsets
 * from the centre of the root, with y growing upwards.
 */
#include "screens/demo/demo_scene.h"

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/tween/tween_animator.h"
#include "screens/demo/demo_card.h"
#include "screens/demo/demo_motion.h"

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace demo {

namespace {

// The pivot is the middle of the box, so position names the box's centre relative to the anchor.
// The title, anchored to the top at -60 and 60 high, covers 30 to 90 units below the top edge.
// Text takes no taps unless the caller turns raycastTarget back on.
engine::Text* AddText(Node* parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
                      Vec2 position, Vec2 box, engine::TextAnchor align, bool bold = false) {
  Node* n = parent->AddChild(name);
  n->Place(anchor, {0.5f, 0.5f}, position, box);
  auto* t = n->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

// A nine-slice panel from the UI pictures, or a flat one without them.
engine::Image* AddPanel(Node* parent, const std::string& name, const std::string& sprite, Vec2 position, Vec2 size,
                        Color color) {
  Node* n = parent->AddChild(name);
  n->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* img = n->AddComponent<engine::Image>();
  // A missing picture leaves the sprite unset, and the panel is then just its colour.
  if (engine::Resources::Exists(sprite, ".png")) img->sprite = engine::Resources::LoadSprite(sprite);
  img->type = engine::Image::Type::Sliced;
  img->color = color;
  return img;
}

void AddSlidingCards(Node* root, const DemoCardPictures& cards) {
  struct Lane {
    Enums::LerpType curve;
    const char* label;
    int suit, value;
  };
  const Lane lanes[] = {{Enums::LerpType::hermite, "hermite", 2, 1},
                        {Enums::LerpType::sinerp, "sinerp", 0, 7},
                        {Enums::LerpType::berp, "berp", 1, 12},
                        {Enums::LerpType::smooth, "smooth", 3, 13}};
  // Centre height of the first lane. Lanes step down by 180, giving 330, 150, -30 and -210. A card
  // is 147 high, which leaves 33 units between lanes for the label 90 above each centre.
  float y = 330;
  for (const Lane& lane : lanes) {
    AddText(root, std::string("Curve ") + lane.label, lane.label, 26, {0.5f, 0.5f}, {-270, y + 90}, {160, 34},
            engine::TextAnchor::MiddleLeft);
    Node* card = cards.MakeCard(root, std::string("Card ") + lane.label, lane.suit, lane.value);
    auto* slide = card->AddComponent<DemoSlide>();
    slide->curve = lane.curve;
    // The x values mirror each other around the centre. The y is the same at both ends, so the
    // movement is purely sideways and the curve alone tells the lanes apart.
    slide->from = {-260, y, 0};
    slide->to = {260, y, 0};
    y -= 180;
  }
}

void AddEffects(Node* root, const DemoCardPictures& cards) {
  const float y = -380;
  Node* turning = cards.MakeCard(root, "Card turning", 2, 11);
  // MakeCard leaves a card in the centre of its parent, so each card of this row is moved to its
  // place afterwards.
  turning->set_anchoredPosition({-250, y});
  auto* turn = turning->AddComponent<DemoTurn>();
  // The face image sits on the card node itself and is what DemoTurn swaps and skews; the symbols
  // are children and are switched on and off instead.
  turn->picture = turning->GetComponent<engine::Image>();
  turn->face = cards.Face();
  turn->back = cards.Back();

  Node* fading = cards.MakeCard(root, "Card fading", 1, 5);
  fading->set_anchoredPosition({-85, y});
  auto* fade = fading->AddComponent<DemoFade>();
  // The group is on the card node, so the fade covers the face and its symbols together.
  fade->group = fading->AddComponent<engine::CanvasGroup>();

  Node* spinning = cards.MakeCard(root, "Card spinning", 3, 1);
  spinning->set_anchoredPosition({80, y});
  spinning->AddComponent<DemoSpin>();

  // A trophy filled two thirds of the way: the cropped picture over a faint whole one.
  if (std::shared_ptr<engine::Texture> trophy = engine::Resources::LoadTexture("Trophy/trophy_1")) {
    const float side = 130, part = 0.66f;
    Node* whole = root->AddChild("Trophy outline");
    // The pivot is at the bottom edge, and both trophies share the same position. The shorter
    // filled one therefore stands on the same base line as the outline and reaches 0.66 of its
    // height.
    whole->Place({0.5f, 0.5f}, {0.5f, 0}, {250, y - side / 2}, {side, side});
    auto* ghost = whole->AddComponent<engine::RawImage>();
    ghost->texture = trophy;
    ghost->color = {0, 0, 0, 0.35f};
    Node* filled = root->AddChild("Trophy filled");
    filled->Place({0.5f, 0.5f}, {0.5f, 0}, {250, y - side / 2}, {side, side * part});
    auto* raw = filled->AddComponent<engine::RawImage>();
    // Crops the texture by the same share as the node, so the picture keeps its proportions. A
    // texture 200 rows high gives 132 rows, and the region starts at row 68.
    int rows = static_cast<int>(trophy->height() * part);
    raw->texture = trophy->Region(0, trophy->height() - rows, trophy->width(), rows);
  }
  AddText(root, "Effects label", "turn  ·  fade  ·  spin  ·  crop", 24, {0.5f, 0.5f}, {0, y - 112}, {640, 34},
          engine::TextAnchor::MiddleCenter);
}

void AddControls(Node* root) {
  const float y = -565;
  engine::Image* panel = AddPanel(root, "Button", "UI/button", {-150, y}, {240, 76}, Color::FromRGBA8(240, 180, 40));
  // The caption is a child of the panel and ignores taps, so they go to the button's own image.
  engine::Text* caption = AddText(panel->node(), "Text", "Tap me", 30, {0.5f, 0.5f}, {0, 0}, {220, 60},
                                  engine::TextAnchor::MiddleCenter, true);
  caption->color = Color::FromRGBA8(60, 35, 0);
  auto* button = panel->node()->AddComponent<engine::Button>();
  // The listener list calls copies of its listeners, so the count lives outside.
  auto taps = std::make_shared<int>(0);
  // The shared counter is captured by value, so copies of the listener point at one number. It is
  // raised before the text is made: the first tap writes "Tapped 1 time", the second "Tapped 2
  // times".
  button->onClick.AddListener([caption, taps] {
    ++*taps;
    caption->text = "Tapped " + std::to_string(*taps) + (*taps == 1 ? " time" : " times");
  });

  // This node has no picture of its own. The box and the label are its children and give the
  // toggle something to hit.
  Node* toggle = root->AddChild("Toggle");
  toggle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {150, y}, {240, 76});
  engine::Image* box = AddPanel(toggle, "Background", "UI/panel", {-85, 0}, {60, 60}, Color::White());
  Node* check = box->node()->AddChild("Checkmark");
  check->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48});
  auto* mark = check->AddComponent<engine::Image>();
  if (engine::Resources::Exists("UI/icon_check", ".png")) mark->sprite = engine::Resources::LoadSprite("UI/icon_check");
  mark->color = Color::FromRGBA8(30, 120, 50);
  mark->preserveAspect = true;
  engine::Text* label = AddText(toggle, "Label", "Sound on", 28, {0.5f, 0.5f}, {35, 0}, {160, 50},
                                engine::TextAnchor::MiddleLeft);
  label->raycastTarget = true;  // the label takes taps too
  auto* sw = toggle->AddComponent<engine::Toggle>();
  // The box is the toggle's target graphic and the check mark is the graphic that shows its state.
  sw->targetGraphic = box;
  sw->graphic = mark;
  // Sets the starting state silently. The label already reads "Sound on", so it agrees with the
  // toggle without a call to the listener.
  sw->SetIsOnWithoutNotify(true);
  sw->onValueChanged.AddListener([label](bool on) { label->text = on ? "Sound on" : "Sound off"; });
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
  Node* root = scene.root();
  // The animator goes in before the moving cards, because their Start methods give up for good
  // when they find no instance.
  root->AddComponent<TweenAnimator>();
  root->AddComponent<DemoHud>();

  Node* bg = root->AddChild("GameBackground");
  bg->StretchToParent();
  bg->AddComponent<engine::Image>()->color = Color::FromRGBA8(22, 110, 58);

  AddText(root, "Title", "Klondike engine demo", 44, {0.5f, 1}, {0, -60}, {680, 60}, engine::TextAnchor::MiddleCenter,
          true);
  AddText(root, "Symbols", "\u2663 \u2666 \u2665 \u2660   \u221e", 40, {0.5f, 1}, {0, -118}, {680, 54},
          engine::TextAnchor::MiddleCenter)
      ->color = Color::FromRGBA8(255, 236, 170);

  // Lives only as long as this function. The turning card holds shared pointers of its own to the
  // face and back, which it still needs later.
  DemoCardPictures cards;
  AddSlidingCards(root, cards);
  AddEffects(root, cards);
  AddControls(root);
}

}  // namespace demo
