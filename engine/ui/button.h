#pragma once
// A push button: a tap on it (press and release over it, no drag) runs its
// click listeners, unless it or an opacity group above it is not interactable.
#include "engine/input/listener_list.h"
#include "engine/input/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  ListenerList<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Runs the click as a tap would (used by tools and tests).
  void Press();
};

}  // namespace engine
