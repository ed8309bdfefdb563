/*
 * Starts SDL for either a windowed or a headless run and ties its lifetime to one object. Start
 * returns that object only once everything it needs exists; the destructor then takes the window
 * and SDL down again.
 */
#include "engine/app/sdl_platform.h"

#include <SDL.h>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::Start(bool headless, const std::string& title, int width, int height) {
  // Headless drawing needs no video driver, only the event queue (for Ctrl+C).
  Uint32 systems = headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(systems) != 0) {
    Log::Error(fmt::format("SDL did not start: {}", SDL_GetError()));
    return nullptr;
  }
  if (headless) return std::unique_ptr<SdlPlatform>(new SdlPlatform(nullptr));
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    Log::Error(fmt::format("No window: {}", SDL_GetError()));
    // No SdlPlatform exists yet, so no destructor will run; SDL has to be stopped here.
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w, 180, 320);
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(w));
}

SdlPlatform::~SdlPlatform() {
  // The window goes first, because SDL_Quit shuts down the video system it belongs to.
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

WindowSize SdlPlatform::windowSize() const {
  WindowSize s;
  if (window_) SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

std::string SdlPlatform::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL answers null when video was not started, as in headless runs, and a std::string must not
  // be built from null.
  return d ? d : "none";
}

}  // namespace engine
