#pragma once
// The canvas scale factor and the default step from one face-up card to the next.
#include "engine/core/component.h"

class BehaviourSettings : public engine::Component {
 public:
  static BehaviourSettings* instance;
  bool isTestMode = false;

  void Awake() override;
  void OnDestroy() override;
  // Screen units per layout unit (1 without a scene).
  static float GetScaleFactor();
  static float CalculateCardsOffset(float cardHeight);
};
