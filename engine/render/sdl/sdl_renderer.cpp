/*
 * Turns the batches of a draw list into SDL calls, on a window or on an offscreen surface. Both
 * factories end in Init, which takes over the SDL renderer and builds the texture cache tied to
 * it. Render converts a batch's vertices into vertices_, then sends the whole batch as triangles
 * or, in software, picks out upright quads and copies those. The cache, the renderer and the
 * surface depend on each other in that order, so teardown follows it too.
 */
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

// Out-of-range channels are clamped before rounding, so 1.2 gives 255 and 0.5 (127.5) gives 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
  // SDL reads this hint when a texture is created, so it is set before there are any.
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
  // SDL gets at least 1x1 here. The surface is stored before Init, which looks at surface_ to
  // choose the software path, and the destructor frees it if a later step fails.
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

// Takes ownership of the renderer. Resize calls it again, so whatever depends on the renderer has
// to be set up here.
bool SdlRenderer::Init(SDL_Renderer* renderer) {
  renderer_ = renderer;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  name_ = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
  software_ = surface_ || (info.flags & SDL_RENDERER_SOFTWARE) || name_ == "software";
  textures_ = std::make_unique<SdlTextureCache>(renderer_);
  return true;
}

// Destroying a renderer also destroys its textures, so the cache must let go of its handles first.
// The surface goes last because the software renderer draws into it.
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

// The new surface and renderer are both made before the old ones are touched, so a failure leaves
// the current target usable.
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
  // surface_ must already point to the new surface here. Init also starts an empty cache, so
  // textures are uploaded again on their next use.
  Init(r);
}

void SdlRenderer::SetVSync(bool on) {
  if (renderer_ && !surface_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
  // Textures destroyed since the last frame are freed before new ones are uploaded.
  textures_->Collect();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(renderer_);
  float height = outputSize().y;
  // Mirrors whether SDL has a clip rectangle set, so it is lifted only when a batch without one
  // follows a clipped batch.
  bool clipping = false;
  for (const DrawBatch& b : list.batches()) {
    if (b.indices.empty()) continue;
    if (b.hasClip) {
      // SDL wants the top edge, measured downwards: with a height of 600, a clip at y 100 and 50
      // high starts at 600 - 150 = 450.
      SDL_Rect r{static_cast<int>(std::floor(b.clip.x)), static_cast<int>(std::floor(height - (b.clip.y + b.clip.h))),
                 static_cast<int>(std::ceil(b.clip.w)), static_cast<int>(std::ceil(b.clip.h))};
      SDL_RenderSetClipRect(renderer_, &r);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipping = false;
    }
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (b.texture) {
      texture = textures_->Get(*b.texture, &opaque);
      // A batch whose texture is unavailable is left out; going on with null would draw it as
      // plain coloured shapes.
      if (!texture) continue;
    }
    // The whole batch is converted even if it is then drawn in pieces, so its indices can be used
    // unchanged.
    vertices_.resize(b.vertices.size());
    for (std::size_t i = 0; i < b.vertices.size(); ++i) {
      const DrawVertex& v = b.vertices[i];
      vertices_[i].position = {v.position.x, height - v.position.y};
      vertices_[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
      vertices_[i].tex_coord = {v.uv.x, v.uv.y};
    }
    const std::size_t n = b.indices.size();
    if (!software_) {
      DrawTriangles(texture, b, 0, n);
      continue;
    }
    // Triangles between the upright quads are drawn in runs, keeping the order.
    std::size_t runStart = 0;
    // Twelve indices holding a loose triangle, a quad and another triangle go like this: i steps
    // from 0 to 3, the run [0, 3) is drawn, then the quad, and i and runStart become 9. The last
    // triangle is drawn after the loop. Steps of 3 let a quad begin at any triangle.
    for (std::size_t i = 0; i < n;) {
      if (i + 6 <= n && IsUprightQuad(b, i)) {
        if (i > runStart) DrawTriangles(texture, b, runStart, i - runStart);
        DrawUprightQuad(texture, opaque, b, i, height);
        i += 6;
        runStart = i;
      } else {
        i += 3;
      }
    }
    if (n > runStart) DrawTriangles(texture, b, runStart, n - runStart);
  }
  if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL queues its drawing, and ReadPixels copies straight from the surface, so the queue has to
  // be carried out first.
  if (surface_) SDL_RenderFlush(renderer_);
}

void SdlRenderer::DrawTriangles(SDL_Texture* texture, const DrawBatch& b, std::size_t firstIndex, std::size_t count) {
  // DrawUprightQuad leaves its tint, alpha and blend mode on the texture. Here the vertices carry
  // the colour, so leftovers would tint the triangles a second time.
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(b.vertices.size()),
                     b.indices.data() + firstIndex, static_cast<int>(count));
}

// The caller makes sure that six indices remain from i.
bool SdlRenderer::IsUprightQuad(const DrawBatch& b, std::size_t i) {
  const int* ix = b.indices.data() + i;
  int base = ix[0];
  // The pattern DrawList::AddQuad writes: bottom-left, top-left, top-right, bottom-right.
  if (ix[1] != base + 1 || ix[2] != base + 2 || ix[3] != base || ix[4] != base + 2 || ix[5] != base + 3) return false;
  const DrawVertex& bl = b.vertices[base];
  const DrawVertex& tl = b.vertices[base + 1];
  const DrawVertex& tr = b.vertices[base + 2];
  const DrawVertex& br = b.vertices[base + 3];
  constexpr float eps = 1e-3f;
  auto same = [](float a, float c) { return std::fabs(a - c) < eps; };
  if (!same(bl.position.x, tl.position.x) || !same(tr.position.x, br.position.x) ||
      !same(bl.position.y, br.position.y) || !same(tl.position.y, tr.position.y))
    return false;
  // A copy takes a single tint for the whole picture, so a quad with a colour gradient has to stay
  // with the triangles.
  if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) return false;
  return same(bl.uv.x, tl.uv.x) && same(tr.uv.x, br.uv.x) && same(bl.uv.y, br.uv.y) && same(tl.uv.y, tr.uv.y);
}

void SdlRenderer::DrawUprightQuad(SDL_Texture* texture, bool opaque, const DrawBatch& b, std::size_t i, float height) {
  const DrawVertex& bl = b.vertices[b.indices[i]];
  const DrawVertex& tl = b.vertices[b.indices[i] + 1];
  const DrawVertex& tr = b.vertices[b.indices[i] + 2];

  // Mirrored quads arrive with their edges swapped. SDL gets a positive size plus a flip flag, and
  // because the flags are toggled, a mirrored position and a mirrored uv on the same axis cancel
  // out.
  float x0 = bl.position.x, x1 = tr.position.x;
  float yTop = height - tl.position.y, yBottom = height - bl.position.y;
  int flip = SDL_FLIP_NONE;
  if (x1 < x0) {
    std::swap(x0, x1);
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (yBottom < yTop) {
    std::swap(yTop, yBottom);
    flip ^= SDL_FLIP_VERTICAL;
  }
  SDL_FRect dst{x0, yTop, x1 - x0, yBottom - yTop};
  const Color& c = bl.color;
  if (!texture) {
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  float u0 = bl.uv.x, u1 = tr.uv.x, vTop = tl.uv.y, vBottom = bl.uv.y;
  if (u1 < u0) {
    std::swap(u0, u1);
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (vBottom < vTop) {
    std::swap(vTop, vBottom);
    flip ^= SDL_FLIP_VERTICAL;
  }
  float tw = static_cast<float>(b.texture->width()), th = static_cast<float>(b.texture->height());
  // Both edges are rounded and the size is their difference, so neighbouring pieces meet without
  // overlap. On a 10 pixel wide texture, u from 0.25 to 0.5 gives edges 3 and 5, a width of 2.
  SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(vTop * th)), 0, 0};
  src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(vBottom * th)) - src.y;
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;  // nothing to see
  SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(texture, ToByte(c.a));
  // A solid picture drawn at full opacity (the wallpaper) needs no blending.
  SDL_SetTextureBlendMode(texture, opaque && ToByte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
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
    // Copied row by row because the surface's pitch may be larger than w * 4, while the texture's
    // rows are packed.
    for (int y = 0; y < h; ++y)
      std::memcpy(&px[static_cast<std::size_t>(y) * w * 4], static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch,
                  static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(surface_);
  } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
    // The texture is returned even then, so a caller such as SaveScreenshot gets an object and not
    // null.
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
