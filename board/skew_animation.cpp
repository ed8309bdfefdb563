/*
 * Writes skewFactor to the node's Image, when it has one.
 */
#include "board/skew_animation.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"

void SkewAnimation::Update() {
  if (auto* image = node()->GetComponent<engine::Image>()) image->skewFactor = skewFactor;
}
