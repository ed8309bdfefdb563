#pragma once
// A picture held as RGBA8 pixels on the CPU, so game code can read and crop it
// (trophy crops read rows of a picture). The renderer uploads it lazily and
// uploads again whenever the version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture {
 public:
  // A transparent picture of the given size.
  Texture(int width, int height);
  // Takes width * height * 4 bytes, rows from the top; a short buffer is padded.
  Texture(int width, int height, std::vector<std::uint8_t> rgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height) { return std::make_shared<Texture>(width, height); }

  std::uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Bumped by every change of the pixels; the renderer re-uploads on a new value.
  std::uint32_t version() const { return version_; }
  std::string name;

  // RGBA8, rows from the top of the picture.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Writable pixels; counts as a change. Code that keeps the reference and
  // writes again in a later frame calls MarkChanged after that write.
  std::vector<std::uint8_t>& MutablePixels() { ++version_; return pixels_; }
  void MarkChanged() { ++version_; }

  // Pixel coordinates count x from the left and y from the TOP row. Reads
  // outside the picture give transparent black; writes outside are ignored.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  void Fill(Color color);

  // A new texture with a copy of the w x h block whose top-left pixel is (x, y);
  // the block is clipped to the picture.
  std::shared_ptr<Texture> Region(int x, int y, int w, int h) const;

  // Ids of textures destroyed since the last call, so a renderer can free
  // what it uploaded for them.
  static void TakeReleasedIds(std::vector<std::uint64_t>& out);

 private:
  std::uint64_t id_;
  int width_;
  int height_;
  std::uint32_t version_ = 1;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
