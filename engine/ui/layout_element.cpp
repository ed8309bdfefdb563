/*
 * Reports size overrides to the parent's group. Enabling takes a snapshot of the fields, registers
 * for polling and marks the layout dirty; disabling undoes the registration.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/scene.h"
#include "engine/ui/layout_system.h"

namespace engine {

LayoutElement::Settings LayoutElement::Current() const {
  return {ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight,
          layoutPriority};
}

bool LayoutElement::PollSettingsChanged() {
  Settings now = Current();
  if (now == last_) return false;
  last_ = now;
  return true;
}

void LayoutElement::OnEnable() {
  last_ = Current();
  if (Scene* s = scene()) {
    LayoutSystem::Of(*s).Register(this);
    s->MarkLayoutDirty();
  }
}

void LayoutElement::OnDisable() {
  if (Scene* s = scene()) {
    // Find, unlike Of, does not create a system just to unregister from it.
    if (LayoutSystem* system = LayoutSystem::Find(*s)) system->Unregister(this);
    s->MarkLayoutDirty();
  }
}

}  // namespace engine
