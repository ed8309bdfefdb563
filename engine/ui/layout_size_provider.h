#pragma once
// Something on a node that tells layout groups how big the node wants to be:
// a layout element, or a layout group summing up its own children. Sizes are
// in layout units; axis 0 is the width, axis 1 the height; a negative value
// means "no opinion". When several providers on a node have an opinion, the
// highest priority wins, and among equal priorities the largest value.
namespace engine {

class LayoutSizeProvider {
 public:
  virtual ~LayoutSizeProvider() = default;
  virtual float LayoutMinSize(int axis) const = 0;
  virtual float LayoutPreferredSize(int axis) const = 0;
  virtual float LayoutFlexibleSize(int axis) const = 0;
  virtual int LayoutPriority() const = 0;
};

}  // namespace engine
