/*
 * Runs a board action at once when nothing is animating and no card is in flight, and otherwise
 * queues it. Queued actions leave one at a time through CastNextAnimation, which FinishCardMoving
 * calls when the last moving card has landed.
 */
#include "game/animation_queue_controller.h"


AnimationQueueController::AnimationQueueController() { OnMessage("ResetState", [this] { ResetState(); }); }

void AnimationQueueController::ResetState() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation.clear();
  cardsInMove = 0;
  actionQueue.clear();
}

void AnimationQueueController::AddActionToQueue(NamedAction action) {
  if (animationStatus != AnimationStatus::none || cardsInMove > 0) {
    actionQueue.push_back(std::move(action));
    return;
  }
  cardsInMove = 0;
  // Set before Run, so the name can be asked for while the action is running.
  lastRunAnimation = action.name;
  action.Run();
}

void AnimationQueueController::CastNextAnimation() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation.clear();
  if (actionQueue.empty()) return;
  NamedAction next = std::move(actionQueue.front());
  actionQueue.pop_front();
  lastRunAnimation = next.name;
  next.Run();
}

void AnimationQueueController::FinishCardMoving() {
  --cardsInMove;
  if (cardsInMove <= 0) {
    cardsInMove = 0;
    CastNextAnimation();
  }
}
