#pragma once
// The device's back key (Escape on the desktop) closes the topmost pop-up or
// offers to quit.
#include "engine/core/component.h"

class BackKeyListener : public engine::Component {
 public:
  void Update() override;
};
