#include "engine/render/draw_list.h"

namespace engine {

DrawBatch& DrawList::BatchFor(const Texture* texture) {
  bool clip = !clipStack_.empty();
  Rect r = clip ? clipStack_.back() : Rect{};
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().hasClip != clip ||
      (clip && !(batches_.back().clip == r))) {
    batches_.push_back({});
    batches_.back().texture = texture;
    batches_.back().hasClip = clip;
    batches_.back().clip = r;
  }
  return batches_.back();
}

void DrawList::AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  DrawBatch& b = BatchFor(texture);
  int base = static_cast<int>(b.vertices.size());
  for (int i = 0; i < 4; ++i) b.vertices.push_back({corners[i], uvs[i], color});
  for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

void DrawList::AddTriangles(const Texture* texture, const std::vector<DrawVertex>& vertices,
                            const std::vector<int>& indices) {
  DrawBatch& b = BatchFor(texture);
  int base = static_cast<int>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), vertices.begin(), vertices.end());
  for (int i : indices) b.indices.push_back(base + i);
}

void DrawList::PushClip(Rect clip) { clipStack_.push_back(clip); }
void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Clear() {
  batches_.clear();
  clipStack_.clear();
}

}  // namespace engine
