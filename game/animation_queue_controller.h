#pragma once
// Holds back board actions while an animation that must finish first is
// running or cards announced as moving are still in flight.
#include <deque>
#include <string>

#include "engine/core/component.h"
#include "game/named_action.h"

enum class AnimationStatus { none = 0, inProgress = 1 };

class AnimationQueueController : public engine::Component {
 public:
  AnimationStatus animationStatus = AnimationStatus::none;
  std::string lastRunAnimation;
  int cardsInMove = 0;
  std::deque<NamedAction> actionQueue;

  AnimationQueueController();
  void Awake() override { ResetState(); }

  void ResetState();
  void AddActionToQueue(NamedAction action);
  void SetAnimationStatus(AnimationStatus status) { animationStatus = status; }
  void CastNextAnimation();
  void Immediately() { CastNextAnimation(); }
  void AddMovingCard() { ++cardsInMove; }
  void FinishCardMoving();
  bool IsCurrentActionUndoOrGetCard() const { return lastRunAnimation == "GetCard" || lastRunAnimation == "Undo"; }
  bool IsBusy() const { return animationStatus == AnimationStatus::inProgress; }
  const std::string& GetFirstActionName() const { return lastRunAnimation; }
  bool isQueuing() const { return !actionQueue.empty(); }
};
