/*
 * Animates nodes and canvas groups with coroutines started on this component. The move, rotation,
 * scale and fade calls wrap their object in a Target and go through Begin to Ease, which reads a
 * start value and then writes one eased value per frame. Shakes and timers have routines of their
 * own. Running tweens share the component's frame time, and shakes also read shakePower and
 * shakeSpeed live, so changing those affects a shake under way.
 */
#include "game/tween/tween_animator.h"

#include <cmath>
#include <string>
#include <utility>

#include "assist/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/tween/mathfx.h"

using engine::Vec3;

TweenAnimator* TweenAnimator::instance = nullptr;

namespace {

// fmod keeps the sign, so -90 stays -90 and becomes 270 here.
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;  // -1e-6 + 360 rounds to 360
}

void NoTarget(const char* operation) {
  engine::Log::Warning(std::string("TweenAnimator: ") + operation + " has no target");
}

}  // namespace

void TweenAnimator::Awake() {
  instance = this;
  // With a scale factor of 1.5 a shake swings 15 screen units each way. Without a scene the
  // unscaled default stays.
  if (engine::Scene* s = scene()) shakePower = kShakeLayoutUnits * s->scaleFactor();
}

void TweenAnimator::OnDestroy() {
  // A newer animator may have taken over the pointer; only the current one clears it.
  if (instance == this) instance = nullptr;
}

// Just one of the two references is filled for a given property, so the test must look at the one
// in use. Read and Write dereference it unchecked and rely on this test.
bool TweenAnimator::Target::Alive() const {
  return property == Property::Opacity ? static_cast<bool>(group) : static_cast<bool>(node);
}

Vec3 TweenAnimator::Target::Read() const {
  switch (property) {
    case Property::Position: return node->position();
    case Property::LocalPosition: return node->localPosition();
    // Only the start is wrapped; the end angle is used as given. With Lerp, a turn from 270 to 360
    // covers 90 degrees, while one from 270 to 0 goes back through 270.
    case Property::Rotation: {
      Vec3 e = node->localEulerAngles();
      return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
    }
    case Property::Scale: return node->localScale();
    case Property::Opacity: return {group->alpha, 0, 0};
  }
  return {};
}

void TweenAnimator::Target::Write(Vec3 value) const {
  switch (property) {
    case Property::Position: node->set_position(value); break;
    case Property::LocalPosition: node->set_localPosition(value); break;
    case Property::Rotation: node->set_localEulerAngles(value); break;
    case Property::Scale: node->set_localScale(value); break;
    case Property::Opacity: group->alpha = Mathfx::Clamp01(value.x); break;
  }
}

// Without a scene this is 0, so a tween with a positive duration makes no progress.
float TweenAnimator::FrameTime() const {
  const engine::Scene* s = scene();
  return s ? s->time().deltaTime() : 0;
}

engine::RoutineHandle TweenAnimator::RunMoveAnimation(engine::Node* target, Vec3 to, float animTime, float delay,
                                                      Action onComplete, Action onUpdate, bool isLocal) {
  if (!target) {
    NoTarget("RunMoveAnimation");
    return {};
  }
  return Begin({isLocal ? Property::LocalPosition : Property::Position, target, nullptr}, to, animTime, delay,
               std::move(onComplete), std::move(onUpdate));
}

engine::RoutineHandle TweenAnimator::RunRotationAnimation(engine::Node* target, Vec3 to, float animTime, float delay,
                                                          Action onComplete, Action onUpdate) {
  if (!target) {
    NoTarget("RunRotationAnimation");
    return {};
  }
  return Begin({Property::Rotation, target, nullptr}, to, animTime, delay, std::move(onComplete),
               std::move(onUpdate));
}

engine::RoutineHandle TweenAnimator::RunScaleAnimation(engine::Node* target, Vec3 to, float animTime, float delay,
                                                       Action onComplete, Action onUpdate) {
  if (!target) {
    NoTarget("RunScaleAnimation");
    return {};
  }
  return Begin({Property::Scale, target, nullptr}, to, animTime, delay, std::move(onComplete), std::move(onUpdate));
}

engine::RoutineHandle TweenAnimator::RunFadeAnimation(engine::CanvasGroup* target, float to, float animTime,
                                                      float delay, Action onComplete, Action onUpdate) {
  if (!target) {
    NoTarget("RunFadeAnimation");
    return {};
  }
  return Begin({Property::Opacity, nullptr, target}, {to, 0, 0}, animTime, delay, std::move(onComplete),
               std::move(onUpdate));
}

// The wait is tied to no target, so the action runs even when an object it captured is gone,
// unless the timer is killed. Such callbacks must check their captures themselves.
engine::RoutineHandle TweenAnimator::RunTimer(float animTime, Action onComplete) {
  return StartRoutine(Wait(animTime, std::move(onComplete)));
}

engine::RoutineHandle TweenAnimator::RunShakeAnimation(engine::Node* target, float animTime, Action onComplete) {
  if (!target) {
    NoTarget("RunShakeAnimation");
    return {};
  }
  // The sound starts with the call, so even a shake of zero length is heard.
  if (SoundManager::instance) SoundManager::instance->PlaySound(SoundManager::kShakeCardSound, true);
  return StartRoutine(Shake(target, animTime, std::move(onComplete)));
}

void TweenAnimator::Kill(engine::RoutineHandle handle) { handle.Stop(); }

engine::RoutineHandle TweenAnimator::Begin(Target target, Vec3 to, float animTime, float delay, Action onComplete,
                                           Action onUpdate) {
  return StartRoutine(Ease(std::move(target), to, animTime, delay, std::move(onComplete), std::move(onUpdate)));
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's temporaries would dangle.
engine::Routine TweenAnimator::Ease(Target target, Vec3 to, float animTime, float delay, Action onComplete,
                                    Action onUpdate) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  // The target may have been destroyed during the delay, and Read below would dereference it.
  if (!target.Alive()) co_return;

  // The curve and the start value are taken when the tween really begins.
  const Mathfx::Curve f = Mathfx::GetAnimationMethod(animationMethod);
  const Vec3 from = target.Read();
  const bool isMove = target.property == Property::Position || target.property == Property::LocalPosition;
  float remaining = animTime;

  while (true) {
    if (!target.Alive()) co_return;
    const float dt = FrameTime();
    // animTime 0 ends at once even in a frame of zero length (time scale 0),
    // where remaining / animTime would be 0 / 0.
    if (remaining < dt || animTime <= 0) {
      // The exact end value is written before onComplete, so the callback sees the target in place
      // and may start another tween from there. onUpdate is not called for this step.
      target.Write(to);
      ActionsManager::RunAction(onComplete);
      co_return;
    }
    // With Lerp from 0 to 100, animTime 1 and dt 0.25, the steps write 25, 50, 75 and 100.
    // remaining is then 0, and the fifth step completes the tween.
    remaining -= dt;
    // The curves are called with end and start swapped and the fraction still
    // to go, so progress runs from 0 to 1 as r runs from 1 to 0.
    const float r = remaining / animTime;
    target.Write({f(to.x, from.x, r), f(to.y, from.y, r), isMove ? from.z : f(to.z, from.z, r)});
    ActionsManager::RunAction(onUpdate);
    co_await engine::NextFrame{};
  }
}

// The target must be alive on entry, since its position is read before the first check;
// RunShakeAnimation ensures that by rejecting null.
engine::Routine TweenAnimator::Shake(engine::WeakRef<engine::Node> target, float animTime, Action onComplete) {
  const Vec3 from = target->position();
  float t = 0;
  while (true) {
    if (!target) co_return;
    if (!(animTime > t)) {
      target->set_position(from);
      ActionsManager::RunAction(onComplete);
      co_return;
    }
    t += FrameTime();
    // Each offset is added to the saved start and not to the current position, so the swings do
    // not add up to a drift.
    target->set_position(from + Vec3{1, 0, 0} * (shakePower * std::sin(t * shakeSpeed)));
    co_await engine::NextFrame{};
  }
}

engine::Routine TweenAnimator::Wait(float animTime, Action onComplete) {
  co_await engine::WaitSeconds{animTime};
  ActionsManager::RunAction(onComplete);
}
