#pragma once
// A place where cards lie and that decides whether a card dropped on it may
// stay: the base of the tableau columns, the foundations and the waste.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/input/event_handlers.h"

class Card;
class CardLayout;

class DropZone : public engine::Component, public engine::DropHandler {
 public:
  // Tag and template name of the extra drop target that exists while a card
  // is dragged.
  static constexpr const char* RaycastHelper = "RaycastHelper";

  engine::WeakRef<engine::Node> raycastHelper;

  DropZone();
  void Awake() override;

  // Attaches a landed card as the new last child, keeping its screen place.
  virtual void AssignNewChild(engine::Node* child);
  // A dragged card released over this pile (or over its extra target).
  void OnDrop(engine::PointerEventData& eventData) override { OnPointerDrop(eventData.pointerDrag.get()); }
  virtual void OnPointerDrop(engine::Node* dragged);
  // Decides about card; the base only sets the card's return point here.
  virtual void OnDrop(Card* card);

  engine::Vec3 CalculatePosition() const;
  float CalculateSpacing() const;
  CardLayout* layout() const;

  void LockZone(float unlockTime);
  void UnlockZone();
  bool IsLocked() const;
  void RefreshZone();
  virtual void ActivateExtraZone();
  void DeactivateExtraZone();

  // The pile's cards (children that carry a Card), bottom first.
  int CardCount() const;
  Card* TopCard() const;

 protected:
  void SetHits(bool on);
};
