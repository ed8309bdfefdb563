#pragma once
// Finds card pictures by name in the card picture set, for the current face
// style and back.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/resources/sprite.h"
#include "engine/resources/sprite_atlas.h"

class ResourcesManager : public engine::Component {
 public:
  static ResourcesManager* Instance;
  static constexpr const char* kAtlasPath = "Cards/CardAtlas";

  std::shared_ptr<engine::SpriteAtlas> spriteAtlas;

  void Awake() override;
  void OnDestroy() override;

  // Picture names for a face style and back.
  static std::string FaceName(int front);
  static std::string BackName(int back);
  static std::string ValueName(int front, int color, int value);
  static std::string ColorName(int front, int color);
  static std::string ColorBigName(int front, int color, int value);

  // The names for the current settings.
  static std::string GetCardFaceSprite();
  static std::string GetCardBackSprite();
  static std::string GetCardValueSprite(int color, int value);
  static std::string GetCardColorSprite(int color);
  static std::string GetCardColorBigSprite(int color, int value);
  // The loose picture "Cards/" + spriteName.
  static std::shared_ptr<engine::Sprite> GetSprite(const std::string& spriteName);
  // A picture of the card atlas by name; null with a warning when missing.
  static std::shared_ptr<engine::Sprite> GetAtlasSprite(const std::string& name);
  static std::shared_ptr<engine::SpriteAtlas> Atlas();
};
