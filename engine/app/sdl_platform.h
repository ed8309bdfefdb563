#pragma once
// SDL's start and stop, the window (none when headless) and its event queue.
#include <memory>
#include <string>

#include "engine/app/sdl_event_pump.h"
#include "engine/app/window_size_store.h"

struct SDL_Window;

namespace engine {

class SdlPlatform {
 public:
  // A resizable, high-DPI aware window of width x height points, or no window
  // when headless. Null (logged) when SDL does not start.
  static std::unique_ptr<SdlPlatform> Start(bool headless, const std::string& title, int width, int height);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  SDL_Window* window() const { return window_; }
  // The window's size in points (0 x 0 when headless).
  WindowSize windowSize() const;
  std::string videoDriver() const;
  void Poll(SdlEventPump::Handler& handler, InputSink* input) { pump_.Poll(handler, input); }

 private:
  explicit SdlPlatform(SDL_Window* window) : window_(window), pump_(window) {}

  SDL_Window* window_;
  SdlEventPump pump_;
};

}  // namespace engine
