/*
 * Holds nodes under its own node while they are in hand, and lets other code ask whether that is
 * still so. CatchObject takes a node, IsPutdownObject and IsBusy report on it, and Update watches
 * the children for any that stop moving.
 */
#include "game/undo_holder.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/debug_flags.h"
#include "screens/tip_manager.h"

UndoHolder* UndoHolder::instance = nullptr;
engine::Node* UndoHolder::undoHolder = nullptr;

void UndoHolder::Awake() {
  instance = this;
  undoHolder = node();
}

void UndoHolder::OnDestroy() {
  if (instance == this) {
    instance = nullptr;
    undoHolder = nullptr;
  }
}

void UndoHolder::CatchObject(engine::Node* target, bool worldPositionStays) {
  if (!target) return;
  inHand = target;
  target->SetParent(node(), worldPositionStays);
}

bool UndoHolder::IsPutdownObject() const {
  engine::Node* hand = inHand.get();
  // The hold ends when the node gets another parent or is destroyed; inHand itself need not be
  // cleared.
  return hand && hand->parent() == node();
}

// With limit 2, a third child makes this busy even when nothing is in hand.
bool UndoHolder::IsBusy(int limit) const { return IsPutdownObject() || node()->childCount() > limit; }

void UndoHolder::Update() {
  const float dt = scene()->time().deltaTime();
  for (auto& owned : node()->children()) {
    const engine::Node* child = owned.get();
    engine::Vec3 pos = child->position();
    auto it = lastPositions.find(child);
    if (it == lastPositions.end()) {
      lastPositions[child] = pos;
      stationaryTime[child] = 0;
      continue;
    }
    // The stored position stays unchanged while a child counts as still, so a very slow drift adds
    // up until it registers as movement.
    if ((pos - it->second).Length() < 0.00001f) {
      float& still = stationaryTime[child];
      still += dt;
      if (still >= 3.f) {
        engine::Log::Info("GameObject stationary for 3 seconds: " + child->name());
        if (DebugFlags::debugMode && TipManager::instance) TipManager::instance->ShowMessage("Error card: " + child->name());
        // Starting again from 0 repeats the report every three seconds, not every frame.
        still = 0;
      }
    } else {
      it->second = pos;
      stationaryTime[child] = 0;
    }
  }
}
