#pragma once
// Card-sized pictures for the demo: a face with its value and suit symbols
// from the card atlas, or plain rounded rectangles drawn in code when the
// atlas has not been generated.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/resources/sprite.h"
#include "engine/resources/sprite_atlas.h"

namespace demo {

inline constexpr engine::Vec2 kCardSize{100, 147};

class DemoCardPictures {
 public:
  // Loads "Cards/CardAtlas" (quietly falls back when it is missing).
  DemoCardPictures();

  // A card node (face up) of the given suit (0 clubs .. 3 spades) and value (1 .. 13).
  engine::Node* MakeCard(engine::Node* parent, const std::string& name, int suit, int value) const;
  std::shared_ptr<engine::Sprite> Back() const { return back_; }
  std::shared_ptr<engine::Sprite> Face() const { return face_; }
  bool fromAtlas() const { return atlas_ != nullptr; }

 private:
  std::shared_ptr<engine::Sprite> Named(const std::string& name) const;

  std::shared_ptr<engine::SpriteAtlas> atlas_;
  std::shared_ptr<engine::Sprite> face_, back_;
};

// A rounded rectangle of w x h pixels with a border, drawn into a texture.
std::shared_ptr<engine::Texture> MakeRoundedRectTexture(int w, int h, engine::Color fill, engine::Color border,
                                                         float radius, float borderWidth);

}  // namespace demo
