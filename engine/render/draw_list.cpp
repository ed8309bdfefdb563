/*
 * Collects triangles into batches, opening a new one when the texture or the active clip differs
 * from the last batch. Each add call fetches its batch, then appends vertices and indices shifted
 * to where its own vertices begin. Batches past the used count are leftovers that wait for reuse.
 */
#include "engine/render/draw_list.h"

namespace engine {

// Only the last batch is compared, since joining an earlier one would change the draw order. The
// reference holds until the next call, which may grow the vector.
DrawBatch& DrawList::BatchFor(const Texture* texture) {
  bool clip = !clipStack_.empty();
  Rect r = clip ? clipStack_.back() : Rect{};
  if (used_ > 0) {
    DrawBatch& last = batches_[used_ - 1];
    if (last.texture == texture && last.hasClip == clip && (!clip || last.clip == r)) return last;
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  DrawBatch& b = batches_[used_++];
  b.texture = texture;
  b.hasClip = clip;
  b.clip = r;
  b.vertices.clear();
  b.indices.clear();
  return b;
}

void DrawList::AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  DrawBatch& b = BatchFor(texture);
  int base = static_cast<int>(b.vertices.size());
  for (int i = 0; i < 4; ++i) b.vertices.push_back({corners[i], uvs[i], color});
  // With 4 vertices already in the batch, the second quad gets indices 4, 5, 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

void DrawList::AddPolygon(const Texture* texture, const DrawVertex* vertices, int count) {
  if (count < 3) return;
  DrawBatch& b = BatchFor(texture);
  int base = static_cast<int>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), vertices, vertices + count);
  // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < count; ++i) {
    b.indices.push_back(base);
    b.indices.push_back(base + i);
    b.indices.push_back(base + i + 1);
  }
}

void DrawList::AddTriangles(const Texture* texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices) {
  DrawBatch& b = BatchFor(texture);
  int base = static_cast<int>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), vertices.begin(), vertices.end());
  for (int i : indices) b.indices.push_back(base + i);
}

// The top rectangle applies alone and is not intersected with those below it.
void DrawList::PushClip(Rect clip) { clipStack_.push_back(clip); }
void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Clear() {
  used_ = 0;
  clipStack_.clear();
}

std::size_t DrawList::vertexCount() const {
  std::size_t n = 0;
  for (const DrawBatch& b : batches()) n += b.vertices.size();
  return n;
}

}  // namespace engine
