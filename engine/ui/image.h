#pragma once
// A sprite drawn in the node's rectangle, tinted by color (alpha is its
// opacity). Without a sprite it draws a flat rectangle of its colour.
//
// skewFactor leans the picture sideways while a card turns over: the picture
// is sheared so that its top edge is moved skewFactor * height to the right
// of its bottom edge, symmetrically about the line at skewLine of the height
// (0.5 keeps the middle in place), and clipped to the image's own rectangle.
// The lean applies to simple images; sliced images ignore it.
#include <memory>

#include "engine/resources/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  // Simple images: keep the sprite's proportions, centred in the rectangle.
  bool preserveAspect = false;
  // Sliced images: draw the middle cell.
  bool fillCenter = true;
  float skewFactor = 0;
  float skewLine = 0.5f;

  // Sizes the node to the sprite's size in layout units.
  void SetNativeSize();
  // The rectangle the picture covers, in local units (preserveAspect applied).
  Rect DrawnRect() const;
  Rect DrawnRect(Rect nodeRect) const;

  void Draw(DrawList& list, const DrawContext& context) override;

 private:
  void DrawSliced(DrawList& list, const Affine& world, Rect r, Color c) const;
  void DrawSkewed(DrawList& list, const Affine& world, Rect r, Color c) const;
};

}  // namespace engine
