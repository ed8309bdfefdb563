/*
 * Passes the delay and action to TweenAnimator::RunTimer; without an animator the action is
 * dropped and handle_ stays empty.
 */
#include "game/tween/timer.h"

#include <utility>

#include "engine/core/log.h"
#include "game/tween/tween_animator.h"

Timer::Timer(float time, ActionsManager::Action finishAction) {
  if (!TweenAnimator::instance) {
    engine::Log::Error("Timer: no TweenAnimator in the scene, the action will not run");
    return;
  }
  handle_ = TweenAnimator::instance->RunTimer(time, std::move(finishAction));
}
