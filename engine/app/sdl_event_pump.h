#pragma once
// Reads SDL's event queue once per frame and turns it into application events
// and input: the mouse's left button and the first finger become the one
// pointer (converted to drawable pixels, y up), keys become KeyCodes.
#include <cstdint>

#include "engine/app/input_sink.h"
#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlEventPump {
 public:
  class Handler {
   public:
    virtual ~Handler() = default;
    virtual void OnQuitRequested() = 0;
    virtual void OnResized() = 0;
    virtual void OnPause(bool paused) = 0;
    virtual void OnFocus(bool focused) = 0;
    // The renderer lost its textures (a GPU reset, an Android context loss).
    virtual void OnRenderReset() {}
  };

  // window may be null (headless): then only quit requests arrive.
  explicit SdlEventPump(SDL_Window* window) : window_(window) {}

  void Poll(Handler& handler, InputSink* input);

  // SDL key symbol to the engine's KeyCode; 0 for keys the game does not use.
  static KeyCode ToKeyCode(std::int32_t sdlKey);

 private:
  void Handle(const SDL_Event& e, Handler& handler, InputSink* input);
  Vec2 FromWindowPoint(int x, int y) const;
  Vec2 FromTouch(float x, float y) const;

  SDL_Window* window_;
  bool pointerDown_ = false;
  std::int64_t finger_ = -1;  // the finger that owns the pointer
};

}  // namespace engine
