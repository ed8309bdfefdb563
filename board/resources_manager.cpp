/*
 * Finds card pictures by building their names and looking them up in one shared sprite atlas. The
 * static name builders depend only on their arguments, while the GetCard... methods fill in the
 * front or back index currently given by BoardLinks. They return names, not sprites;
 * GetAtlasSprite does the lookup.
 */
#include "board/resources_manager.h"

#include "board/board_links.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

ResourcesManager* ResourcesManager::Instance = nullptr;

void ResourcesManager::Awake() {
  // The first manager stays in charge. A later one removes its whole node and returns before
  // loading the atlas.
  if (Instance && Instance != this) {
    node()->Destroy();
    return;
  }
  Instance = this;
  spriteAtlas = engine::Resources::LoadAtlas(kAtlasPath);
  if (!spriteAtlas) engine::Log::Warning("SpriteAtlas is not assigned!");
  else engine::Log::Info("SpriteAtlas loaded successfully! ：" + std::to_string(spriteAtlas->spriteCount()));
}

std::shared_ptr<engine::SpriteAtlas> ResourcesManager::Atlas() {
  if (Instance && Instance->spriteAtlas) return Instance->spriteAtlas;
  // Boards built without the manager (tests, tools) still find the pictures.
  return engine::Resources::LoadAtlas(kAtlasPath);
}

std::shared_ptr<engine::Sprite> ResourcesManager::GetAtlasSprite(const std::string& name) {
  auto atlas = Atlas();
  if (!atlas) {
    // A missing atlas is reported once per run, since each card picture would repeat the warning;
    // a missing sprite is reported on each request.
    static bool warned = false;
    if (!warned) engine::Log::Warning("SpriteAtlas is not assigned!");
    warned = true;
    return nullptr;
  }
  auto sprite = atlas->GetSprite(name);
  if (!sprite) engine::Log::Warning("Sprite not found: " + name);
  return sprite;
}

// Loads a single sprite by path under "Cards/", without going through the atlas.
std::shared_ptr<engine::Sprite> ResourcesManager::GetSprite(const std::string& spriteName) {
  return engine::Resources::LoadSprite("Cards/" + spriteName);
}

void ResourcesManager::OnDestroy() {
  // A rejected duplicate is destroyed as well, and the check keeps it from clearing the pointer to
  // the first manager.
  if (Instance == this) Instance = nullptr;
}

std::string ResourcesManager::FaceName(int front) { return "card_img_face_" + std::to_string(front); }
std::string ResourcesManager::BackName(int back) { return "card_img_back_" + std::to_string(back); }

// Colors 1 and 2 are red, the others black: front 2, color 1, value 12 gives "card_2_valueRed_12".
std::string ResourcesManager::ValueName(int front, int color, int value) {
  bool red = color == 1 || color == 2;
  return "card_" + std::to_string(front) + "_value" + (red ? "Red" : "Black") + "_" + std::to_string(value);
}

std::string ResourcesManager::ColorName(int front, int color) {
  return "card_" + std::to_string(front) + "_colorSmall_" + std::to_string(color);
}

// Values up to 10 share one picture per color, while higher ones add their value. With front 2 and
// color 3, a 7 gives "card_2_colorBig_3" and a 12 gives "card_2_colorBig_3_12".
std::string ResourcesManager::ColorBigName(int front, int color, int value) {
  std::string name = "card_" + std::to_string(front) + "_colorBig_" + std::to_string(color);
  if (value > 10) name += "_" + std::to_string(value);
  return name;
}

std::string ResourcesManager::GetCardFaceSprite() { return FaceName(BoardLinks::FrontIndex()); }
std::string ResourcesManager::GetCardBackSprite() { return BackName(BoardLinks::BehindIndex()); }
std::string ResourcesManager::GetCardValueSprite(int color, int value) {
  return ValueName(BoardLinks::FrontIndex(), color, value);
}
std::string ResourcesManager::GetCardColorSprite(int color) { return ColorName(BoardLinks::FrontIndex(), color); }
std::string ResourcesManager::GetCardColorBigSprite(int color, int value) {
  return ColorBigName(BoardLinks::FrontIndex(), color, value);
}
