/*
 * Drains SDL's queue and turns each event into either a call on the handler (quit, pause, focus,
 * resize, render reset) or pointer and key calls on the input sink. Mouse and touch share one
 * pointer: pointerDown_ and finger_ record which of them holds it, and the other is ignored until
 * it lets go. Positions are scaled to drawable pixels and flipped so that y grows upwards.
 */
#include "engine/app/sdl_event_pump.h"

#include <SDL.h>

namespace engine {

// SDL uses the character code as the symbol for printable keys, so those pass through, with
// capitals lowered: 'A' (65) becomes 97. Arrows and function keys have symbols far above 127 and
// need the explicit mapping. F1 to F12 are consecutive in SDL, so F3 gives kF1 + 2 = 0x113. The
// result 0 means the key is dropped by Handle.
KeyCode SdlEventPump::ToKeyCode(std::int32_t k) {
  if (k == SDLK_AC_BACK) return keys::kEscape;
  if (k >= 'A' && k <= 'Z') return k - 'A' + 'a';
  if (k > 0 && k < 128) return k;
  switch (k) {
    case SDLK_LEFT: return keys::kLeft;
    case SDLK_RIGHT: return keys::kRight;
    case SDLK_UP: return keys::kUp;
    case SDLK_DOWN: return keys::kDown;
    case SDLK_KP_ENTER: return keys::kReturn;
    default: break;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) return keys::kF1 + (k - SDLK_F1);
  return 0;
}

// Mouse events come in window points, which differ from pixels on high-DPI screens. With a 400 x
// 800 window and an 800 x 1600 drawable both scales are 2, so the point (10, 20) becomes (21,
// 1559).
Vec2 SdlEventPump::FromWindowPoint(int x, int y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &dw, &dh);
  else SDL_GetWindowSizeInPixels(window_, &dw, &dh);
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1, sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
  // Pixel centres: the point lies in the middle of the pixel under the cursor.
  return {(x + 0.5f) * sx, dh - (y + 0.5f) * sy};
}

// SDL gives touches as fractions of the window with y from the top, so no point scale is needed: y
// = 0.25 on a 1600 pixel drawable becomes 1200.
Vec2 SdlEventPump::FromTouch(float x, float y) const {
  int dw = 1, dh = 1;
  if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &dw, &dh);
  else SDL_GetWindowSizeInPixels(window_, &dw, &dh);
  return {x * dw, (1 - y) * dh};
}

void SdlEventPump::Poll(Handler& handler, InputSink* input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, handler, input);
}

void SdlEventPump::Handle(const SDL_Event& e, Handler& handler, InputSink* input) {
  switch (e.type) {
    case SDL_QUIT:
      handler.OnQuitRequested();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      handler.OnPause(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      handler.OnPause(false);
      return;
    case SDL_RENDER_DEVICE_RESET:
      handler.OnRenderReset();
      return;
    default:
      break;
  }
  // The events above concern the whole application and work without a window; everything below
  // needs one to convert points.
  if (!window_) return;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: handler.OnResized(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: handler.OnFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: handler.OnFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: handler.OnPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: handler.OnPause(false); break;
        default: break;
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; dropping those keeps a
      // tap from pressing twice.
      if (!input || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) return;
      pointerDown_ = true;
      input->PointerDown(FromWindowPoint(e.button.x, e.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (!input || e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) return;
      input->PointerMove(FromWindowPoint(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONUP:
      // A release counts only if its press was forwarded, so the sink gets no stray PointerUp.
      if (!input || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !pointerDown_) return;
      pointerDown_ = false;
      input->PointerUp(FromWindowPoint(e.button.x, e.button.y));
      return;
    case SDL_FINGERDOWN:
      if (!input || pointerDown_ || finger_ >= 0) return;
      finger_ = e.tfinger.fingerId;
      input->PointerDown(FromTouch(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERMOTION:
      if (input && e.tfinger.fingerId == finger_) input->PointerMove(FromTouch(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_FINGERUP:
      if (!input || e.tfinger.fingerId != finger_) return;
      finger_ = -1;
      input->PointerUp(FromTouch(e.tfinger.x, e.tfinger.y));
      return;
    case SDL_KEYDOWN:
      if (input && !e.key.repeat)
        if (KeyCode k = ToKeyCode(e.key.keysym.sym)) input->KeyDown(k);
      return;
    case SDL_KEYUP:
      if (input)
        if (KeyCode k = ToKeyCode(e.key.keysym.sym)) input->KeyUp(k);
      return;
    default:
      return;
  }
}

}  // namespace engine
