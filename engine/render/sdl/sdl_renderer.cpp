#include "engine/render/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/resources/sdl_image_file.h"
#include "engine/resources/texture.h"

namespace engine {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) {
    Log::Warning(fmt::format("No accelerated renderer ({}); drawing in software", SDL_GetError()));
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Log::Error(fmt::format("No renderer for the window: {}", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> out(new SdlRenderer());
  if (!out->Init(r)) return nullptr;
  return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Headless(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  std::unique_ptr<SdlRenderer> out(new SdlRenderer());
  out->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (!out->surface_) {
    Log::Error(fmt::format("No offscreen surface: {}", SDL_GetError()));
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out->surface_);
  if (!r) {
    Log::Error(fmt::format("No software renderer: {}", SDL_GetError()));
    return nullptr;
  }
  if (!out->Init(r)) return nullptr;
  return out;
}

bool SdlRenderer::Init(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  name_ = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
  textures_ = std::make_unique<SdlTextureCache>(renderer_);
  return true;
}

SdlRenderer::~SdlRenderer() {
  textures_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Vec2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  if (surface_) {
    w = surface_->w;
    h = surface_->h;
  } else if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::Resize(int width, int height) {
  if (!surface_ || (surface_->w == width && surface_->h == height)) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Warning(fmt::format("Offscreen surface not resized: {}", SDL_GetError()));
    return;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    Log::Warning(fmt::format("Offscreen renderer not resized: {}", SDL_GetError()));
    return;
  }
  textures_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = s;
  Init(r);
}

void SdlRenderer::SetVSync(bool on) {
  if (renderer_ && !surface_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
  textures_->Collect();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_);
  float height = outputSize().y;
  bool clipping = false;
  for (const DrawBatch& b : list.batches()) {
    if (b.indices.empty()) continue;
    if (b.hasClip) {
      SDL_Rect r{static_cast<int>(std::floor(b.clip.x)), static_cast<int>(std::floor(height - (b.clip.y + b.clip.h))),
                 static_cast<int>(std::ceil(b.clip.w)), static_cast<int>(std::ceil(b.clip.h))};
      SDL_RenderSetClipRect(renderer_, &r);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipping = false;
    }
    SDL_Texture* texture = nullptr;
    if (b.texture) {
      texture = textures_->Get(*b.texture);
      if (!texture) continue;
    }
    vertices_.resize(b.vertices.size());
    for (std::size_t i = 0; i < b.vertices.size(); ++i) {
      const DrawVertex& v = b.vertices[i];
      vertices_[i].position = {v.position.x, height - v.position.y};
      vertices_[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
      vertices_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), b.indices.data(),
                       static_cast<int>(b.indices.size()));
  }
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
  if (surface_) SDL_RenderFlush(renderer_);
}

void SdlRenderer::Present() {
  if (!surface_) SDL_RenderPresent(renderer_);
}

std::shared_ptr<Texture> SdlRenderer::ReadPixels() const {
  Vec2 size = outputSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  auto out = std::make_shared<Texture>(w, h);
  auto& px = out->MutablePixels();
  if (surface_) {
    SDL_LockSurface(surface_);
    for (int y = 0; y < h; ++y)
      std::memcpy(&px[static_cast<std::size_t>(y) * w * 4], static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch,
                  static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(surface_);
  } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
    Log::Warning(fmt::format("Frame not read back: {}", SDL_GetError()));
  }
  return out;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) const {
  std::string error;
  if (!WritePngFile(*ReadPixels(), path, error)) {
    Log::Error(fmt::format("Screenshot {} not written: {}", path, error));
    return false;
  }
  Log::Info(fmt::format("Screenshot written: {}", path));
  return true;
}

}  // namespace engine
