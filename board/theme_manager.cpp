/*
 * Reads the chosen indexes from BoardLinks and applies the wallpaper and card spacing directly;
 * the rest is left to whoever handles the ReloadTheme message sent through the scene.
 */
#include "board/theme_manager.h"

#include <string>

#include "board/board_links.h"
#include "board/card_layout.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"

void ThemeManager::RefreshTheme() {
  RefreshWall();
  RefreshCardLayout();
}

// Does nothing without a current scene or a GameBackground node; wall index 2 loads Wall/bg_max_2.
void ThemeManager::RefreshWall() {
  engine::Scene* scene = engine::Scene::Current();
  engine::Node* wall = scene ? scene->Find("GameBackground") : nullptr;
  if (!wall) return;
  auto* image = wall->GetComponent<engine::Image>();
  if (!image) image = wall->AddComponent<engine::Image>();
  image->sprite = engine::Resources::LoadSprite("Wall/bg_max_" + std::to_string(BoardLinks::WallIndex()));
}

void ThemeManager::RefreshCardLayout() { CardLayout::SetSpacingMode(BoardLinks::FrontIndex() == 1); }

void ThemeManager::RefreshBehind() {
  if (engine::Scene* scene = engine::Scene::Current()) scene->SendToAll("ReloadTheme");
}

void ThemeManager::RefreshFront() { RefreshBehind(); }
