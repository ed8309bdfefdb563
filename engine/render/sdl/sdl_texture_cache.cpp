/*
 * Keeps one SDL copy per texture id and decides when to create, refill or free it. Get compares
 * the stored version and size with the texture's, and remembers failures as well as successes.
 * Collect fetches the ids of destroyed textures and shares them through the list of live caches,
 * which the constructor and destructor maintain.
 */
#include "engine/render/sdl/sdl_texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/resources/texture.h"

namespace engine {

namespace {
// Every live cache: the ids of destroyed textures are handed to all of them.
std::vector<SdlTextureCache*>& LiveCaches() {
  static auto* caches = new std::vector<SdlTextureCache*>;  // outlives every cache
  return *caches;
}
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) { LiveCaches().push_back(this); }

// The renderer must still exist here, since Clear destroys its textures. Leaving the list keeps
// other caches from passing ids to a dead one.
SdlTextureCache::~SdlTextureCache() {
  Clear();
  auto& live = LiveCaches();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

SDL_Texture* SdlTextureCache::Get(const Texture& texture, bool* opaque) {
  if (texture.width() == 0 || texture.height() == 0) return nullptr;
  Entry& e = entries_[texture.id()];
  // A failed upload is not tried again until the pixels change, which avoids an attempt and a
  // warning in each frame.
  if (e.failed && e.version == texture.version()) return nullptr;
  if (e.texture && e.version == texture.version()) {
    if (opaque) *opaque = e.opaque;
    return e.texture;
  }
  // An SDL texture cannot change its size; with equal sizes the old one is simply refilled.
  if (e.texture && (e.width != texture.width() || e.height != texture.height())) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                  texture.height());
    if (!e.texture) {
      if (!e.failed)
        Log::Warning(fmt::format("Texture {} ({}x{}) did not upload: {}", texture.name, texture.width(),
                                 texture.height(), SDL_GetError()));
      e.failed = true;
      e.version = texture.version();
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    e.width = texture.width();
    e.height = texture.height();
  }
  SDL_UpdateTexture(e.texture, nullptr, texture.pixels().data(), texture.width() * 4);
  e.version = texture.version();
  e.failed = false;
  e.opaque = true;
  const auto& px = texture.pixels();
  // Looks at every fourth byte, the alpha, and stops at the first that is not 255. The answer is
  // stored, so this runs once per upload.
  for (std::size_t i = 3; i < px.size() && e.opaque; i += 4) e.opaque = px[i] == 255;
  if (opaque) *opaque = e.opaque;
  ++uploads_;
  return e.texture;
}

void SdlTextureCache::Collect() {
  std::vector<std::uint64_t> ids;
  Texture::TakeReleasedIds(ids);
  // The ids are fetched here for everyone, so the other caches get them now and act on them in
  // their own Collect.
  for (SdlTextureCache* cache : LiveCaches())
    if (cache != this) cache->released_.insert(cache->released_.end(), ids.begin(), ids.end());
  released_.insert(released_.end(), ids.begin(), ids.end());
  for (std::uint64_t id : released_) {
    auto it = entries_.find(id);
    // Ids that this renderer never drew are normal here.
    if (it == entries_.end()) continue;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
  released_.clear();
}

void SdlTextureCache::Clear() {
  for (auto& [id, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

}  // namespace engine
