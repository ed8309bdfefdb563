#pragma once
// Draws a DrawList with SDL_RenderGeometry, either into a window (accelerated,
// optionally synced to the display) or headless into an offscreen surface with
// SDL's software renderer; both use the same drawing code. Screen y runs up in
// the draw list and is flipped here. Textures use linear filtering.
//
// SDL's software triangle filler is slow and samples the nearest texel, so the
// software renderer draws upright, unrotated quads (nearly everything: cards at
// rest or in flight, panels, texts) as stretched copies instead, which are fast
// and filtered; rotated and leaning pictures still go through the triangles.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sdl/sdl_texture_cache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Texture;

class SdlRenderer {
 public:
  // Null (logged) when no renderer can be made for the window.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync);
  static std::unique_ptr<SdlRenderer> Headless(int width, int height);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool headless() const { return surface_ != nullptr; }
  // The drawable size in pixels.
  Vec2 outputSize() const;
  // Headless only: a new offscreen surface of this size.
  void Resize(int width, int height);
  void SetVSync(bool on);
  const std::string& name() const { return name_; }

  // Draws the frame; Present shows it in the window (nothing when headless).
  void Render(const DrawList& list, Color clear = Color::Black());
  void Present();
  // The frame drawn last, as RGBA pixels (call before Present in a window).
  std::shared_ptr<Texture> ReadPixels() const;
  bool SaveScreenshot(const std::string& path) const;

  SdlTextureCache& textures() { return *textures_; }

 private:
  SdlRenderer() = default;
  bool Init(SDL_Renderer* renderer);
  void DrawTriangles(SDL_Texture* texture, const DrawBatch& b, std::size_t firstIndex, std::size_t count);
  // Whether the triangles at indices [i, i + 6) are an upright quad of one
  // colour with an unrotated piece of the texture.
  static bool IsUprightQuad(const DrawBatch& b, std::size_t i);
  // Draws such a quad as a stretched copy (or a fill without texture).
  void DrawUprightQuad(SDL_Texture* texture, bool opaque, const DrawBatch& b, std::size_t i, float height);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  std::unique_ptr<SdlTextureCache> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::string name_;
  bool software_ = false;
};

}  // namespace engine
