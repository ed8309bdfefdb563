/*
 * Builds screen nodes from code: Fill and Box add a placed child to a parent, Picture and Label
 * put a drawing component on an existing node, and IconButton combines Box, Picture and Label into
 * one clickable node. Each helper returns what it made, so the caller can adjust it further.
 * Pictures ignore pointer hits unless asked to take them, and labels ignore them in all cases,
 * which leaves the clicks to a button's background.
 */
#include "screens/ui_factory.h"

#include "engine/resources/resources.h"
#include "engine/ui/button.h"

namespace ui {

engine::Node* Fill(engine::Node* parent, const std::string& name, float left, float bottom, float right, float top) {
  engine::Node* n = parent->AddChild(name);
  n->StretchToParent(left, bottom, right, top);
  return n;
}

engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                  engine::Vec2 position, engine::Vec2 size) {
  engine::Node* n = parent->AddChild(name);
  n->Place(anchor, pivot, position, size);
  return n;
}

engine::Image* Picture(engine::Node* node, const std::string& spritePath, engine::Color color, bool takesHits) {
  auto* image = node->AddComponent<engine::Image>();
  if (!spritePath.empty()) image->sprite = engine::Resources::LoadSprite(spritePath);
  // The sprite stays unset for an empty path or a failed load, so it is tested before its border
  // is read.
  if (image->sprite && !image->sprite->border.IsZero()) image->type = engine::Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = takesHits;
  return image;
}

engine::Text* Label(engine::Node* node, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor alignment, bool bold) {
  auto* label = node->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->bold = bold;
  if (bold) label->font = "Fonts/LiberationSans-Bold";
  label->raycastTarget = false;
  return label;
}

engine::Node* IconButton(engine::Node* parent, const std::string& name, const std::string& icon,
                         const std::string& caption, std::function<void()> onClick) {
  engine::Node* n = parent->AddChild(name);
  n->set_sizeDelta({120, 104});
  auto* background = Picture(n, "UI/button", engine::Color{0, 0, 0, 0.28f}, true);
  auto* button = n->AddComponent<engine::Button>();
  button->targetGraphic = background;
  button->onClick.AddListener(std::move(onClick));
  // Counted from the bottom of the 104-unit height, the icon covers 38 to 94 (104 - 10 - 56 = 38)
  // and the caption 8 to 36, which leaves 2 units between them.
  engine::Node* iconNode = Box(n, "Icon", {0.5f, 1}, {0.5f, 1}, {0, -10}, {56, 56});
  Picture(iconNode, icon);
  engine::Node* text = Box(n, "Caption", {0.5f, 0}, {0.5f, 0}, {0, 8}, {116, 28});
  Label(text, caption, 20, engine::Color{1, 1, 1, 0.92f}, engine::TextAnchor::MiddleCenter, true);
  return n;
}

}  // namespace ui
