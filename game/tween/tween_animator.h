#pragma once
// The tween engine. Every card flight, flip, shake, pop-up fade and short
// timer of the game is a routine started on this component: it changes one
// property of one target over animTime seconds of game time with the curve of
// animationMethod, optionally after a delay, and calls back when done.
//
// Each tween runs its first step in the frame it begins (at once when there is
// no delay) and one step per frame after that. Tweens step in the order they
// were started, so when several drive the same target the last started wins
// that frame. A tween whose target is destroyed ends quietly, without
// callbacks. Kill stops a tween where it is, again without callbacks.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "game/enums.h"
#include "game/tween/actions_manager.h"

class TweenAnimator : public engine::Component {
 public:
  using Action = ActionsManager::Action;

  // A shake swings this many layout units each way; Awake turns it into
  // screen units with the canvas's scale factor.
  static constexpr float kShakeLayoutUnits = 10;

  static TweenAnimator* instance;

  // The curve of every tween that begins (after its delay) from now on.
  Enums::LerpType animationMethod = Enums::LerpType::lerp;
  // Sideways amplitude of a shake, in screen units. Set from the scale factor
  // in Awake; assign it afterwards to override.
  float shakePower = kShakeLayoutUnits;
  // Angular speed of a shake in radians per second: about ten swings a
  // second, a quick wobble that reads as "no" on a card.
  float shakeSpeed = 60;

  void Awake() override;
  void OnDestroy() override;

  // Screen position, or local position when isLocal. Only x and y are eased;
  // z keeps its start value until the final step sets it to to.z.
  engine::RoutineHandle RunMoveAnimation(engine::Node* target, engine::Vec3 to, float animTime, float delay = 0,
                                         Action onComplete = {}, Action onUpdate = {}, bool isLocal = false);
  // Local Euler angles in degrees; the start angles are read into [0, 360).
  engine::RoutineHandle RunRotationAnimation(engine::Node* target, engine::Vec3 to, float animTime, float delay = 0,
                                             Action onComplete = {}, Action onUpdate = {});
  engine::RoutineHandle RunScaleAnimation(engine::Node* target, engine::Vec3 to, float animTime, float delay = 0,
                                          Action onComplete = {}, Action onUpdate = {});
  // The group's opacity, kept within [0, 1] even by an overshooting curve.
  engine::RoutineHandle RunFadeAnimation(engine::CanvasGroup* target, float to, float animTime, float delay = 0,
                                         Action onComplete = {}, Action onUpdate = {});
  // Waits animTime seconds of game time, then runs onComplete.
  engine::RoutineHandle RunTimer(float animTime, Action onComplete);
  // Plays the card-shake sound and wobbles the target sideways about its
  // screen position for animTime seconds, then puts it back.
  engine::RoutineHandle RunShakeAnimation(engine::Node* target, float animTime, Action onComplete = {});

  // Stops the tween without running its callbacks; a finished or empty handle
  // is ignored.
  void Kill(engine::RoutineHandle handle);

 private:
  enum class Property { Position, LocalPosition, Rotation, Scale, Opacity };

  // What a tween drives. Held weakly: the target may be destroyed mid-tween.
  struct Target {
    Property property;
    engine::WeakRef<engine::Node> node;
    engine::WeakRef<engine::CanvasGroup> group;

    bool Alive() const;
    engine::Vec3 Read() const;
    void Write(engine::Vec3 value) const;
  };

  engine::RoutineHandle Begin(Target target, engine::Vec3 to, float animTime, float delay, Action onComplete,
                              Action onUpdate);
  engine::Routine Ease(Target target, engine::Vec3 to, float animTime, float delay, Action onComplete,
                       Action onUpdate);
  engine::Routine Shake(engine::WeakRef<engine::Node> target, float animTime, Action onComplete);
  engine::Routine Wait(float animTime, Action onComplete);
  float FrameTime() const;
};
