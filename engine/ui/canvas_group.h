#pragma once
// Opacity group: its alpha multiplies through the whole subtree when drawing;
// it can also switch off pointer hits (blocksRaycasts) or interaction
// (interactable) for everything below it.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // When set, groups above this one do not affect it.
  bool ignoreParentGroups = false;
};

}  // namespace engine
