/*
 * Sets the lean of card images directly on the image and builds the effect node for foundations;
 * null images are ignored.
 */
#include "board/rendering_manager.h"

#include "engine/ui/image.h"

void RenderingManager::AddSkewMaterial(engine::Image* image) {
  if (!image) return;
  image->skewFactor = 0;
}

void RenderingManager::SetSkew(engine::Image* image, float skew) {
  if (image) image->skewFactor = skew;
}

// Also returns the skew line to the middle, 0.5, which AddSkewMaterial leaves untouched.
void RenderingManager::ReleaseMaterial(engine::Image* image) {
  if (!image) return;
  image->skewFactor = 0;
  image->skewLine = 0.5f;
}

void RenderingManager::SetStandardLine(engine::Image* image, float percent) {
  if (image) image->skewLine = percent;
}

engine::Node* RenderingManager::AddCardEffect(engine::Node* parent, int /*color*/) {
  if (!parent) return nullptr;
  engine::Node* effect = parent->AddChild("colorEffect");
  // Matches the default card size in Draggable.
  effect->set_sizeDelta({100, 147});
  effect->set_localScale({1, 1, 1});
  effect->set_anchoredPosition({0, 0});
  return effect;
}
