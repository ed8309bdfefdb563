/*
 * Moves pictures between files and the tightly packed RGBA8 rows of a Texture, with an SDL surface
 * in the middle. Reading copies the pixels out of the surface, while writing lends it the
 * texture's own buffer. Both leave error untouched on success.
 */
#include "engine/resources/sdl_image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

std::shared_ptr<Texture> ReadPngFile(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any byte order, which is the layout
  // Texture expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than w * 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels));
  SDL_FreeSurface(rgba);
  return texture;
}

bool WritePngFile(const Texture& texture, const std::string& path, std::string& error) {
  if (texture.width() == 0 || texture.height() == 0) {
    error = "empty texture";
    return false;
  }
  // The surface only borrows the pixels, so freeing it leaves the texture's buffer alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(texture.pixels().data()), texture.width(), texture.height(), 32,
      texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
