/*
 * Stores pixels together with what a renderer needs to mirror them: a unique id, a version raised
 * by writes, and a process-wide list of the ids of destroyed textures. Destructors add to that
 * list and TakeReleasedIds drains it, both under one mutex, so a texture may die on a different
 * thread from the one draining.
 */
#include "engine/resources/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace engine {

namespace {
// Ids count up from 1 and are not handed out again, so a released id cannot be mistaken for a
// newer texture.
std::atomic<std::uint64_t> g_nextId{1};

// Never destroyed: cached textures die during static destruction too.
struct Released {
  std::mutex mutex;
  std::vector<std::uint64_t> ids;
};
Released& R() {
  static Released* released = new Released;
  return *released;
}

// Rounds to the nearest step instead of cutting off: 0.5 * 255 = 127.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height) : Texture(width, height, {}) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : id_(g_nextId++), width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(rgba)) {
  // Pads a short buffer with transparent black and trims a long one; the index arithmetic below
  // relies on exactly width * height * 4 bytes.
  pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

Texture::~Texture() {
  Released& r = R();
  std::lock_guard lock(r.mutex);
  r.ids.push_back(id_);
}

// Appends to out without clearing it. Each id is delivered once, so the caller that takes it must
// do the freeing.
void Texture::TakeReleasedIds(std::vector<std::uint64_t>& out) {
  Released& r = R();
  std::lock_guard lock(r.mutex);
  out.insert(out.end(), r.ids.begin(), r.ids.end());
  r.ids.clear();
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // In a picture 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
  ++version_;
}

void Texture::Fill(Color color) {
  const std::uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, &pixels_[i]);
  ++version_;
}

std::shared_ptr<Texture> Texture::Region(int x, int y, int w, int h) const {
  // Clamps both corners, not the size: x -2 with w 5 gives the columns 0 to 2, so the result is 3
  // wide.
  int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
  auto out = std::make_shared<Texture>(x1 - x0, y1 - y0);
  out->name = name;
  for (int row = y0; row < y1; ++row) {
    auto src = pixels_.begin() + (static_cast<std::ptrdiff_t>(row) * width_ + x0) * 4;
    std::copy(src, src + (x1 - x0) * 4, out->pixels_.begin() + static_cast<std::ptrdiff_t>(row - y0) * out->width_ * 4);
  }
  return out;
}

}  // namespace engine
