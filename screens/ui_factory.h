#pragma once
// Small helpers that make the screen builders read like a layout description.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ui {

// A child stretched over its parent, with insets (left, bottom, right, top).
engine::Node* Fill(engine::Node* parent, const std::string& name, float left = 0, float bottom = 0, float right = 0,
                   float top = 0);
// A child of fixed size whose pivot sits at anchor + position.
engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pivot,
                  engine::Vec2 position, engine::Vec2 size);
// A picture; an empty path draws a flat rectangle of the colour. Pictures
// with a nine-slice border are drawn sliced.
engine::Image* Picture(engine::Node* node, const std::string& spritePath, engine::Color color = engine::Color::White(),
                       bool takesHits = false);
engine::Text* Label(engine::Node* node, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
// A button with a rounded background, an icon and a caption under it.
engine::Node* IconButton(engine::Node* parent, const std::string& name, const std::string& icon,
                         const std::string& caption, std::function<void()> onClick);

}  // namespace ui
