#pragma once
// GPU copies of textures for one SDL renderer: uploaded on first use, again
// when a texture's pixels change (its version), and freed when the texture
// is destroyed.
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // Null for an empty texture or a failed upload (logged once per texture).
  // opaque tells whether every pixel has full alpha (then blending can be skipped).
  SDL_Texture* Get(const Texture& texture, bool* opaque = nullptr);
  // Frees the copies of textures destroyed since the last call.
  void Collect();
  void Clear();
  int size() const { return static_cast<int>(entries_.size()); }
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    int width = 0, height = 0;
    bool failed = false;
    bool opaque = false;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::vector<std::uint64_t> released_;
  int uploads_ = 0;
};

}  // namespace engine
