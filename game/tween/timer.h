#pragma once
// A one-shot timer: constructing it starts TweenAnimator::RunTimer, so
// `Timer(0.5f, [] { ... });` runs the action half a second of game time later.
// The object itself is not needed afterwards.
#include "engine/core/routine.h"
#include "game/tween/actions_manager.h"

class Timer {
 public:
  Timer(float time, ActionsManager::Action finishAction);

  // The timer's tween, in case someone wants to kill it after all.
  const engine::RoutineHandle& handle() const { return handle_; }

 private:
  engine::RoutineHandle handle_;
};
