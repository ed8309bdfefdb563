/*
 * Shows one message at a time in a strip that fades out. ShowMessage sets the text and starts a
 * coroutine, which holds the strip opaque for displayTime and then lowers its opacity frame by
 * frame.
 */
#include "screens/tip_manager.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/scene.h"

TipManager* TipManager::instance = nullptr;

void TipManager::Awake() {
  instance = this;
  if (auto* g = Group()) g->alpha = 0;
}

void TipManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::CanvasGroup* TipManager::Group() {
  auto* g = node()->GetComponent<engine::CanvasGroup>();
  // Adds the group on first use, so the strip's builder need not.
  return g ? g : node()->AddComponent<engine::CanvasGroup>();
}

void TipManager::ShowMessage(const std::string& message) {
  if (auto* t = messageText.get()) t->text = message;
  StartRoutine(FadeMessage());
}

engine::Routine TipManager::FadeMessage() {
  // Held weakly because the group may be destroyed during a wait; it is tested again after each
  // one.
  engine::WeakRef<engine::CanvasGroup> group = Group();
  group->blocksRaycasts = false;
  group->alpha = 1;
  co_await engine::WaitSeconds(displayTime);
  float t = 0;
  while (t < fadeTime && group) {
    group->alpha = 1 - std::clamp(t / fadeTime, 0.f, 1.f);
    t += scene()->time().deltaTime();
    co_await engine::NextFrame();
  }
  if (group) group->alpha = 0;
}
