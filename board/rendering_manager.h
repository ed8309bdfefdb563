#pragma once
// The lean of a turning card and the card effect on a foundation. The image
// leans by its own skew factor and clips itself to its rectangle, so a card
// needs no private material: "adding" the skew starts it at zero and
// releasing it sets it back.
#include "engine/core/node.h"

namespace engine {
class Image;
}

class RenderingManager {
 public:
  static void InitMaterial() {}
  static void AddSkewMaterial(engine::Image* image);
  static void SetBoundary(engine::Image* /*image*/) {}
  static void SetSkew(engine::Image* image, float skew);
  static void ReleaseMaterial(engine::Image* image);
  static void SetStandardLine(engine::Image* image, float percent);
  // A node "colorEffect" the size of a card under parent, for the suit color.
  static engine::Node* AddCardEffect(engine::Node* parent, int color);
};
