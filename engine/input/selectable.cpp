/*
 * Turns pointer events, lifecycle calls and the interactable flags into one selection state, and
 * writes the matching tint to the target graphic. The handlers only change the pressed flag; they
 * all end in one refresh, which derives the state anew and skips the write when nothing changed.
 */
#include "engine/input/selectable.h"

#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
Color Tint(Color base, Color tint, float multiplier) {
  return {Clamp01(base.r * tint.r * multiplier), Clamp01(base.g * tint.g * multiplier),
          Clamp01(base.b * tint.b * multiplier), Clamp01(base.a * tint.a * multiplier)};
}
}  // namespace

// Groups on one node are all checked before the walk stops, so a group that ignores its parents
// does not hide a non-interactable sibling component.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Node* n = node(); n; n = n->parent()) {
    bool stop = false;
    for (const auto& c : n->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->enabled()) continue;
      if (!group->interactable) return false;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

Selectable::SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsInteractable()) return;
  pressed_ = true;
  RefreshState();
}

// Interactability is not checked here, so a widget that was disabled during a press still lets go
// of it.
void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  pressed_ = false;
  RefreshState();
}

void Selectable::Start() {
  if (!targetGraphic) targetGraphic = node()->GetComponent<Graphic>();
  RefreshState(true);
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshState();
}

// The flags and groups can change without any call to this widget, so the state is polled each
// frame.
void Selectable::LateUpdate() { RefreshState(); }

void Selectable::OnApplicationPause(bool paused) {
  if (!paused) return;
  pressed_ = false;
  RefreshState();
}

Graphic* Selectable::Target() { return targetGraphic.get(); }

void Selectable::RefreshState(bool force) {
  if (transition != Transition::ColorTint) return;
  Graphic* graphic = Target();
  if (!graphic) return;
  // A new target gets its current colour recorded as the base before any tint is written to it.
  if (graphic != tinted_.get()) {
    tinted_ = graphic;
    baseColor_ = graphic->color;
    applied_ = false;
  } else if (graphic->color != written_) {
    // Clearing applied_ makes this same call tint the new colour, even if the state stayed the
    // same.
    baseColor_ = graphic->color;  // changed by game code since our last write
    applied_ = false;
  }
  SelectionState state = currentState();
  if (applied_ && state == appliedState_ && !force) return;
  Color tint = state == SelectionState::Disabled  ? colors.disabledColor
               : state == SelectionState::Pressed ? colors.pressedColor
                                                  : colors.normalColor;
  // Tinting starts from the base, not from the colour on screen, so tints never pile up: base 0.5
  // pressed at 0.784 gives 0.392, and back to white gives 0.5.
  written_ = Tint(baseColor_, tint, colors.colorMultiplier);
  graphic->color = written_;
  appliedState_ = state;
  applied_ = true;
}

}  // namespace engine
