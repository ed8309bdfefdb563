#pragma once
// Animates the lean of the image on its node: every frame the image takes
// skewFactor, so tweening skewFactor tweens the lean.
#include "engine/core/component.h"

class SkewAnimation : public engine::Component {
 public:
  float skewFactor = 0.5f;
  void Update() override;
};
