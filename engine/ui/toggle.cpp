/*
 * Holds an on/off value, shows it through a graphic and keeps it in step with an optional group.
 * Taps and both setters go through Set, which may be refused by the group's rule. Membership
 * follows enabling: OnEnable registers and OnDisable unregisters.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (grouped && !on && !g->allowSwitchOff && !g->AnyOtherToggleOn(this)) return;
  // The value must change before the group is told. The others are then switched off through Set,
  // which refuses unless it finds another toggle on, and this is the one it finds.
  isOn_ = on;
  ShowGraphic();
  if (grouped && on) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  if (!group || !isActiveAndEnabled()) return;
  group->RegisterToggle(this);
  if (isOn_) group->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

// The graphic is usually assigned after the toggle is added.
void Toggle::Start() {
  Selectable::Start();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace engine
