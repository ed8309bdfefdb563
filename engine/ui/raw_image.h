#pragma once
// A texture drawn in the node's rectangle, cropped by uvRect. The texture's
// pixels stay readable (and writable) for effects that cut pictures up.
// Without a texture it draws a flat rectangle of its colour.
#include <memory>

#include "engine/resources/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  // The part of the texture shown, as fractions: x from the left, y from the
  // BOTTOM, like the layout space. (0, 0, 1, 1) shows all of it.
  Rect uvRect{0, 0, 1, 1};

  // Sizes the node to the shown part of the texture, one pixel per layout unit.
  void SetNativeSize();

  void Draw(DrawList& list, const DrawContext& context) override;
};

}  // namespace engine
