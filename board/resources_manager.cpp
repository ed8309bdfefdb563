#include "board/resources_manager.h"

#include "board/board_links.h"

ResourcesManager* ResourcesManager::Instance = nullptr;

void ResourcesManager::Awake() {
  if (Instance && Instance != this) {
    node()->Destroy();
    return;
  }
  Instance = this;
}

void ResourcesManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string ResourcesManager::FaceName(int front) { return "card_img_face_" + std::to_string(front); }
std::string ResourcesManager::BackName(int back) { return "card_img_back_" + std::to_string(back); }

std::string ResourcesManager::ValueName(int front, int color, int value) {
  bool red = color == 1 || color == 2;
  return "card_" + std::to_string(front) + "_value" + (red ? "Red" : "Black") + "_" + std::to_string(value);
}

std::string ResourcesManager::ColorName(int front, int color) {
  return "card_" + std::to_string(front) + "_colorSmall_" + std::to_string(color);
}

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
