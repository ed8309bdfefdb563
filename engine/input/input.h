#pragma once
// Polled input of the current scene for code that runs in Update: the keys and
// the pointer as they are this frame. The mouse and a touch are the same
// pointer, so touch code and mouse code both see a press. Without an event
// system nothing is ever pressed.
#include "engine/core/math.h"
#include "engine/input/event_system.h"
#include "engine/input/key.h"

namespace engine {

class Input {
 public:
  // True in the frame the key went down (Escape is the back key).
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // Button 0 is the pointer; other buttons never go down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  // 1 while the pointer is down and in the frame it was released, else 0.
  static int touchCount();
  static Touch GetTouch(int index);
  // Only one pointer is ever tracked; the flag is kept for code that sets it.
  static bool multiTouchEnabled() { return multiTouch_; }
  static void set_multiTouchEnabled(bool on) { multiTouch_ = on; }

 private:
  static inline bool multiTouch_ = false;
};

}  // namespace engine
