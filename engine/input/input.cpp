/*
 * Answers polled input queries by looking up the current event system on every call and forwarding
 * to it, so no result is held here between calls. The lookup is null-checked each time, which lets
 * callers poll while no event system is current.
 */
#include "engine/input/input.h"

namespace engine {

bool Input::GetKeyDown(Key key) {
  const EventSystem* es = EventSystem::current();
  return es && es->GetKeyDown(key);
}

bool Input::GetKey(Key key) {
  const EventSystem* es = EventSystem::current();
  return es && es->GetKey(key);
}

bool Input::GetKeyUp(Key key) {
  const EventSystem* es = EventSystem::current();
  return es && es->GetKeyUp(key);
}

bool Input::GetMouseButtonDown(int button) {
  const EventSystem* es = EventSystem::current();
  return es && es->GetMouseButtonDown(button);
}

bool Input::GetMouseButton(int button) {
  const EventSystem* es = EventSystem::current();
  return es && es->GetMouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
  const EventSystem* es = EventSystem::current();
  return es && es->GetMouseButtonUp(button);
}

Vec2 Input::mousePosition() {
  const EventSystem* es = EventSystem::current();
  return es ? es->mousePosition() : Vec2{};
}

int Input::touchCount() {
  const EventSystem* es = EventSystem::current();
  return es ? es->touchCount() : 0;
}

// With no event system any index yields a default Touch, so touchCount() tells whether there is
// one to read.
Touch Input::GetTouch(int index) {
  const EventSystem* es = EventSystem::current();
  return es ? es->GetTouch(index) : Touch{};
}

}  // namespace engine
