#pragma once
// A tableau column: Kings on an empty column, otherwise alternate colours
// going down by one; runs move as one.
#include "board/drop_zone.h"

class Tableau : public DropZone {
 public:
  using DropZone::OnDrop;
  void OnPointerDrop(engine::Node* dragged) override;
  void OnDrop(Card* card) override;
  bool TryPutDroppedCardOnLastCard(const Card* card) const;
  bool TryPutDroppedCardOnEmptyStack(const Card* card) const;
  int CalculatePoints(const Card* card) const;
  bool CheckIfTableauHasAllCardExposed() const;
};
