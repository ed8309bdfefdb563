/*
 * Keeps the main panel inside the screen's safe area: Awake fits it once, and Update compares the
 * current screen size with the size last fitted and fits again when they differ. Node lookup and
 * the game reset go through the same component, reached by the static instance between Awake and
 * OnDestroy.
 */
#include "screens/ui_manager.h"

#include <fmt/format.h>

#include "board/behaviour_settings.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() {
  SolvingSafeArea();
  instance = this;
}

void UIManager::OnDestroy() {
  // A newer manager may have replaced this one already; its pointer must survive.
  if (instance == this) instance = nullptr;
}

void UIManager::Update() {
  if (!(scene()->screenSize() == fittedScreen_)) SolvingSafeArea();
}

engine::Node* UIManager::FindNode(const std::string& name, bool rootNode) const {
  engine::Node* from = rootNode ? node() : panel;
  return from ? from->Find(name) : nullptr;
}

void UIManager::SolvingSafeArea() {
  engine::Scene* s = scene();
  engine::Rect safe = s->safeArea();
  engine::Vec2 screen = s->screenSize();
  engine::Log::Info(fmt::format("Screen.safeArea: (x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", safe.x, safe.y,
                                safe.w, safe.h));
  engine::Log::Info(fmt::format("Screen.height: {}", static_cast<int>(screen.y)));
  // Recorded before the early return, so a missing panel does not make Update repeat the fit and
  // its log lines each frame.
  fittedScreen_ = screen;
  if (!panel || screen.x <= 0 || screen.y <= 0) return;
  panel->set_anchors({safe.x / screen.x, safe.y / screen.y},
                     {(safe.x + safe.w) / screen.x, (safe.y + safe.h) / screen.y});
  panel->set_sizeDelta({0, 0});
  panel->set_anchoredPosition({0, 0});
  if (unsafeArea) {
    float scale = BehaviourSettings::GetScaleFactor();
    if (scale <= 0) scale = 1;
    // The height joins the top and bottom insets: a 1080 x 1920 screen with a safe height of 1720
    // at scale 2 gives 540 x 100 units.
    unsafeArea->set_sizeDelta({screen.x / scale, (screen.y - safe.h) / scale});
  }
}

void UIManager::ResetGameState() {
  engine::Log::Info("ResetAll GameState");
  node()->BroadcastMessage("ResetState");
}
