#pragma once
// Draws a DrawList with SDL_RenderGeometry, either into a window (accelerated,
// optionally synced to the display) or headless into an offscreen surface with
// SDL's software renderer; both use the same drawing code. Screen y runs up in
// the draw list and is flipped here. Textures use linear filtering.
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

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  std::unique_ptr<SdlTextureCache> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::string name_;
};

}  // namespace engine
