#include "board/board_links.h"

#include "assist/autocomplete.h"
#include "assist/hint_manager.h"
#include "assist/save_manager.h"
#include "engine/core/scene.h"
#include "game/animation_queue_controller.h"

namespace BoardLinks {

Fallback& fallback() {
  static Fallback f;
  return f;
}

engine::Node* UndoHolder() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindWithTag("UndoHolder") : nullptr;
}

bool UndoHolderBusy() {
  engine::Node* holder = UndoHolder();
  return holder && holder->childCount() > 0;
}

void CatchObject(engine::Node* node) {
  if (!node) return;
  if (engine::Node* holder = UndoHolder()) node->SetParent(holder, true);
}

void PlayerDone() { ++fallback().playerDone; }
void LockBoard() { fallback().boardLocked = true; }
void UnlockBoard() { fallback().boardLocked = false; }
bool IsLockBoard() { return fallback().boardLocked; }
Enums::GameState GameState() { return fallback().gameState; }
float GetCardAreaLength(const std::string&) { return fallback().cardAreaLength; }

void Save(Enums::ControlType type) {
  if (SaveManager::instance) SaveManager::instance->Save(type);
  else ++fallback().saves;
}
void RemoveLastSave() {
  if (SaveManager::instance) SaveManager::instance->RemoveLastSave();
  else if (fallback().saves > 0) --fallback().saves;
}
void SetLastMove(Enums::MoveType move) {
  if (SaveManager::instance) SaveManager::instance->lastMove = move;
  else fallback().lastMove = move;
}
Enums::MoveType LastMove() { return SaveManager::instance ? SaveManager::instance->lastMove : fallback().lastMove; }

bool IsShow3() { return fallback().isShow3; }
bool IsDraw3() { return fallback().isDraw3; }
bool IsLeftHand() { return fallback().isLeftHand; }
bool QuickPlay() { return fallback().quickPlay; }
int FrontIndex() { return fallback().frontIndex; }
int BehindIndex() { return fallback().behindIndex; }
int WallIndex() { return fallback().wallIndex; }

bool HintShowing() { return HintManager::instance && HintManager::instance->isInHintMode; }
bool AutocompleteWorking() { return Autocomplete::isWorking; }

AnimationQueueController* AnimationQueue() {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  return scene->root()->GetComponentInChildren<AnimationQueueController>(true);
}

}  // namespace BoardLinks
