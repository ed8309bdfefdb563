#pragma once
// What a frame draws, independent of the backend: textured triangles in
// screen pixels (y up), batched by texture in tree order. Widgets fill it;
// the SDL renderer turns it into SDL_RenderGeometry calls. Clearing keeps the
// batches' storage, so a steady scene allocates nothing per frame.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

struct DrawVertex {
  Vec2 position;  // screen pixels, y up from the bottom edge
  Vec2 uv;        // 0..1 over the whole texture, v down from the top of the image
  Color color;    // multiplied with the texel, alpha included
};

struct DrawBatch {
  const Texture* texture = nullptr;  // null draws flat colour
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  bool hasClip = false;
  Rect clip;  // screen pixels, y up
};

class DrawList {
 public:
  // Adds a quad; corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
  // Adds a convex polygon (vertices in order around it) as a triangle fan.
  void AddPolygon(const Texture* texture, const DrawVertex* vertices, int count);
  void AddTriangles(const Texture* texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices);
  void PushClip(Rect clip);
  void PopClip();
  void Clear();
  std::span<const DrawBatch> batches() const { return {batches_.data(), used_}; }
  std::size_t vertexCount() const;

 private:
  DrawBatch& BatchFor(const Texture* texture);
  std::vector<DrawBatch> batches_;  // the first used_ are this frame's
  std::size_t used_ = 0;
  std::vector<Rect> clipStack_;
};

// Per-node state the tree walk hands to each graphic.
struct DrawContext {
  float alpha = 1;  // product of the opacity groups above
  // The node's local-to-screen transform and its rectangle, when the walk has
  // computed them (they equal node->localToWorld() and node->rect()).
  const Affine* world = nullptr;
  const Rect* rect = nullptr;
  float scaleFactor = 0;  // screen pixels per layout unit; 0: ask the node's scene
};

}  // namespace engine
