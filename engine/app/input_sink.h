#pragma once
// Where the application loop sends the player's input: one pointer (mouse or
// the first finger) at screen points in pixels, y up from the bottom edge like
// Node::position(), and keys. Keys are lowercase ASCII for letters, digits and
// punctuation, and the codes below for the rest; Escape doubles as the phone's
// back key.
#include "engine/core/math.h"

namespace engine {

using KeyCode = int;

namespace keys {
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kReturn = 13;
constexpr KeyCode kEscape = 27;
constexpr KeyCode kSpace = 32;
constexpr KeyCode kDelete = 127;
constexpr KeyCode kLeft = 0x101;
constexpr KeyCode kRight = 0x102;
constexpr KeyCode kUp = 0x103;
constexpr KeyCode kDown = 0x104;
constexpr KeyCode kF1 = 0x111;  // F1 .. F12 follow in order
}  // namespace keys

class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void PointerDown(Vec2 screenPoint) = 0;
  virtual void PointerMove(Vec2 screenPoint) = 0;
  virtual void PointerUp(Vec2 screenPoint) = 0;
  virtual void KeyDown(KeyCode key) = 0;
  virtual void KeyUp(KeyCode key) = 0;
};

}  // namespace engine
