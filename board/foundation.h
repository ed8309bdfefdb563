#pragma once
// A foundation: an Ace on an empty one, then the same suit going up by one;
// only single cards.
#include "board/drop_zone.h"

class Foundation : public DropZone {
 public:
  using DropZone::OnDrop;
  float lastCallTime = 0;
  float cooldown = 0.5f;
  // How many card effects this foundation has shown (read by tests and the
  // effects layer).
  int effectsShown = 0;

  void OnPointerDrop(engine::Node* dragged) override;
  void OnDrop(Card* card) override;
  bool TryPutDroppedCardOnLastCard(const Card* card) const;
  bool TryPutDroppedCardOnEmptyStack(const Card* card) const;
  int CalculatePoints(const Card* card) const;
  void AssignNewChild(engine::Node* child) override;
  void CheckEffect(engine::Node* child);
  void ShowEffect(engine::Node* child);
  bool CheckIsFoundationComplete() const;
};
