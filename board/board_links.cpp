/*
 * Connects board code to the managers, and stands in for them when they do not exist. Most calls
 * test a manager's instance and otherwise use the shared Fallback, so cards and piles also work in
 * a scene without managers. The choice is made anew on each call, and nothing here copies fallback
 * values into a manager that appears later.
 */
#include "board/board_links.h"

#include "assist/autocomplete.h"
#include "assist/hint_manager.h"
#include "assist/save_manager.h"
#include "engine/core/scene.h"
#include "game/animation_queue_controller.h"
#include "game/board_manager.h"
#include "game/local_settings.h"
#include "game/undo_holder.h"

namespace BoardLinks {

// Built on first use and kept until the program ends, so its values carry over from one scene to
// the next unless a caller resets them.
Fallback& fallback() {
  static Fallback f;
  return f;
}

engine::Node* UndoHolder() {
  // The leading colons are needed: inside this namespace the plain name means this function, not
  // the class.
  if (::UndoHolder::instance) return ::UndoHolder::instance->node();
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->FindWithTag("UndoHolder") : nullptr;
}

bool UndoHolderBusy() {
  engine::Node* holder = UndoHolder();
  // Caught nodes become children of the holder, so having a child means being busy.
  return holder && holder->childCount() > 0;
}

void CatchObject(engine::Node* node) {
  if (!node) return;
  if (::UndoHolder::instance) ::UndoHolder::instance->CatchObject(node, true);
  else if (engine::Node* holder = UndoHolder()) node->SetParent(holder, true);
}

void PlayerDone() {
  // Counted even when a BoardManager takes the call.
  ++fallback().playerDone;
  if (BoardManager::instance) BoardManager::instance->PlayerDone();
}

void LockBoard() {
  if (BoardManager::instance) BoardManager::instance->LockBoard();
  else fallback().boardLocked = true;
}

void UnlockBoard() {
  if (BoardManager::instance) BoardManager::instance->UnlockBoard();
  else fallback().boardLocked = false;
}

bool IsLockBoard() { return BoardManager::instance ? BoardManager::instance->IsLockBoard() : fallback().boardLocked; }

Enums::GameState GameState() {
  return BoardManager::instance ? BoardManager::instance->gameState : fallback().gameState;
}

float GetCardAreaLength(const std::string& columnName) {
  // The fallback gives the same length for every column.
  return BoardManager::instance ? BoardManager::instance->GetCardAreaLength(columnName) : fallback().cardAreaLength;
}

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

bool IsShow3() { return LocalSettings::IsShow3(); }
bool IsDraw3() { return LocalSettings::IsDraw3(); }
bool IsLeftHand() { return LocalSettings::IsLeftHand(); }
bool QuickPlay() { return LocalSettings::QuickPlay(); }
int FrontIndex() { return LocalSettings::FrontIndex(); }
int BehindIndex() { return LocalSettings::BehindIndex(); }
int WallIndex() { return LocalSettings::WallIndex(); }

bool HintShowing() { return HintManager::instance && HintManager::instance->isInHintMode; }
bool AutocompleteWorking() { return Autocomplete::isWorking; }

// Prefers the board manager's own controller and otherwise searches the current scene from its
// root. Callers must expect null when there is no scene or the search finds nothing.
AnimationQueueController* AnimationQueue() {
  if (BoardManager::instance && BoardManager::instance->animationQueueController)
    return BoardManager::instance->animationQueueController;
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  return scene->root()->GetComponentInChildren<AnimationQueueController>(true);
}

}  // namespace BoardLinks
