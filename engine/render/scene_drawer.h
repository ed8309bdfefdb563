#pragma once
// Fills a DrawList from the scene tree: depth first in child order (so the
// last child lands on top), skipping inactive nodes and disabled graphics,
// with each opacity group's alpha multiplied into everything below it
// (unless a group ignores the groups above it). The overlay's labels go last.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Graphic;
class Node;
class Scene;

// Transforms and rectangles are worked out on the way down from the parent's,
// the same way Node computes them, so the walk costs one step per node.
class SceneDrawer {
 public:
  void Draw(const Scene& scene, DrawList& list, bool withOverlay = true);
  // Graphics drawn by the last Draw.
  int graphicCount() const { return graphicCount_; }

 private:
  void Walk(const Node& node, const Affine& world, const Rect& rect, float alpha, DrawList& list);

  float scaleFactor_ = 1;
  int graphicCount_ = 0;
  std::vector<Graphic*> graphics_;  // graphics of the nodes on the current path
};

}  // namespace engine
