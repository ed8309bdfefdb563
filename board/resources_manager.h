#pragma once
// Finds card pictures by name in the card picture set, for the current face
// style and back.
#include <string>

#include "engine/core/component.h"

class ResourcesManager : public engine::Component {
 public:
  static ResourcesManager* Instance;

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
  static std::string GetSprite(const std::string& spriteName) { return "Cards/" + spriteName; }
};
