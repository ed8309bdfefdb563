#pragma once
// Base of the pointer widgets (button, toggle): whether the widget takes
// input, and the colour tint of its target graphic for the normal, pressed and
// disabled states. A widget is interactable when its own flag is on and every
// opacity group above it (up to one that ignores its parents) is interactable.
//
// The tint multiplies the graphic's own colour. The widget remembers that
// colour; when game code sets a new colour on the graphic, the next state
// change takes it as the new base.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/event_handlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = {0.784f, 0.784f, 0.784f, 1};
  Color disabledColor = {0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic that is tinted; the widget's own graphic when left empty.
  WeakRef<Graphic> targetGraphic;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  SelectionState currentState() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

 protected:
  // Applies the tint for the current state when it changed.
  void RefreshState(bool force = false);

 private:
  Graphic* Target();

  bool pressed_ = false;
  bool applied_ = false;
  SelectionState appliedState_ = SelectionState::Normal;
  WeakRef<Graphic> tinted_;
  Color baseColor_;
  Color written_;
};

}  // namespace engine
