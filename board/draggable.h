#pragma once
// A card as a movable object: lifted by a drag with the cards lying on it,
// following the pointer, handed to the pile under the pointer, flown to its
// return point, landed and re-attached, shaken when a tap finds no move.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/input/event_handlers.h"
#include "game/parametres.h"

namespace engine {
class CanvasGroup;
}
class Stock;

class Draggable : public engine::Component,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
 public:
  static constexpr float kFlightTime = 0.2f;
  static constexpr float kGrowTime = 0.165f;
  static constexpr float kShakeTime = 0.25f;

  engine::Vec2 size{100, 147};
  Parametres lastGoodParametres;
  engine::WeakRef<engine::Node> previousParent;
  bool canDrag = false;
  std::function<void()> OnAnimationFinishCB;
  bool isShaking = false;
  engine::WeakRef<engine::Node> parentToReturnTo;
  engine::Vec3 offsetToMove{};
  engine::Vec2 screenPoint{};
  engine::Vec2 offset{};
  std::vector<engine::WeakRef<engine::Node>> children;
  std::vector<engine::WeakRef<engine::Node>> siblings;
  bool isOnDrag = false;

  Draggable();
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Face down. Card redraws itself when this changes.
  bool isReversed() const { return isReversed_; }
  virtual void set_isReversed(bool reversed) { isReversed_ = reversed; }

  // Whether the card node and everything on it take pointer hits.
  void SetHitSwitch(bool on);
  bool HitSwitch() const;

  // Decoration children (pictures of the card itself) have "color" or
  // "value" in their names; any other child is a card carried along.
  static bool IsDecoration(const engine::Node* child);
  static Draggable* AsCard(const engine::Node* node);
  bool CarriesOthers() const;
  int HolderCount() const;

  void SetReturnPoint(engine::Node* parentToReturn, engine::Vec3 offset);
  engine::Node* GetParentToReturnTo() const { return parentToReturnTo.get(); }
  void RegisterOnAnimationFinishCB(std::function<void()> cb) { OnAnimationFinishCB = std::move(cb); }
  bool IsDraging() const { return isOnDrag; }
  bool InShaking() const { return CarriesOthers(); }

  // Flights to the return point (or, for hints, to another node).
  void MoveCard(float time);
  void MoveCard(float time, std::function<void()> callback);
  void MoveCard(float time, engine::Node* destination);
  void StartAutoFit();

  // Pointer events from the event system.
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // Drag handlers. Without a pointer (tap-to-move) pass withPointer false.
  virtual void OnBeginDrag(bool withPointer, engine::Vec2 pressPosition);
  virtual void OnDrag(engine::Vec2 pointerPosition);
  virtual void OnEndDrag();
  virtual void VisibleCard(bool /*visible*/) {}
  virtual void BackCardToParent();

  void ParentCardsBelow();
  void ReorderChildPos();
  engine::Vec3 GetLocalPosition(int cardOrder, engine::Node* parent) const;
  void SetLastGoodParametres();
  void RefreshLockState();
  void RefreshEnable();
  bool StopCardAnim();
  void EnableCard(bool state) { SetHitSwitch(state); }

  void ShakeCardAnim();
  void FinishShakingAnim();
  void ForceStopShakingAnim();
  void RestorePosition();

  void CheckLastCardOfPreviousStack();
  void FinishCardAnim();
  void SetNewParent();
  void UnleashChildren();
  void RefreshThisZone();
  void CheckGame();

  void GrowCard();
  void ShrinkCard();
  void AddShadow();
  void RemoveShadow();
  void RemoveAddon();

  // Every running animation of the card (flights, turns, scale, shake).
  void AddAnimation(engine::RoutineHandle handle);
  void KillAllAnimations();
  bool IsFlying() const { return flight_.IsRunning(); }

 protected:
  void PrepareMoveCard(float time);
  void StartFlight(float time, engine::Node* target, std::function<void()> callback);
  void ScaleTo(engine::Vec3 to, float time, std::function<void()> done);
  void FreezeLayoutOf(engine::Node* pile, bool freeze) const;

  bool isReversed_ = true;
  engine::RoutineHandle flight_;
  engine::RoutineHandle shakeTween_;
  std::vector<engine::RoutineHandle> animations_;
};
