#pragma once
// Moves a card to its best place without a drag: a tap on a card, and, with
// quick play on, collecting the next column card that fits on a foundation.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class Card;
class DropZone;

class AutofitCard : public engine::Component {
 public:
  static AutofitCard* instance;

  void Awake() override;
  void OnDestroy() override;

  bool TryAutoFitCard(Card* card);
  bool QuickCollect();
  bool CanQuickCollect();
  bool AllowAutoCollect() const;
  void AutoFitCard() { AutoFitCardNow(); }
  void AutoFitCardNow();
  void AutoFitCardDelayed();
  void StartCardAutoFitAnimation(Card* card, DropZone* zone);

 private:
  engine::Routine DelayedRoutine();
  engine::RoutineHandle delayed_;
};
