/*
 * Keeps a list of weak references to toggles and enforces how many may be on. Toggles register
 * themselves and report when they turn on; the group answers by turning the others off through
 * their own setters, so each change passes back through Toggle::Set and its check of
 * allowSwitchOff.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Copy: a listener may register or unregister toggles.
  auto members = toggles_;
  for (auto& ref : members) {
    Toggle* other = ref.get();
    if (!other || other == toggle) continue;
    if (sendCallback) other->set_isOn(false);
    else other->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (!toggle) return;
  // A toggle can arrive from both SetGroup and OnEnable, so duplicates are dropped.
  if (std::none_of(toggles_.begin(), toggles_.end(), [toggle](const auto& r) { return r == toggle; }))
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also clears out references whose toggle is gone.
  std::erase_if(toggles_, [toggle](const auto& r) { return !r || r == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

bool ToggleGroup::AnyOtherToggleOn(const Toggle* toggle) const {
  return std::any_of(toggles_.begin(), toggles_.end(), [toggle](const auto& r) {
    const Toggle* t = r.get();
    return t && t != toggle && t->isOn();
  });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

// First means earliest in registration order.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool old = allowSwitchOff;
  // Without this, Toggle::Set would refuse to turn off the last toggle that is on. The caller's
  // setting is put back at the end.
  allowSwitchOff = true;
  auto members = toggles_;
  for (auto& ref : members) {
    Toggle* t = ref.get();
    if (!t) continue;
    if (sendCallback) t->set_isOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn()) {
    for (auto& r : toggles_)
      if (Toggle* t = r.get()) {
        t->set_isOn(true);
        // Leaving right after the one call also means the loop never continues over a list that a
        // listener may have changed.
        break;
      }
  }
  // If several are on, the earliest registered one stays on.
  if (Toggle* first = GetFirstActiveToggle()) {
    auto members = toggles_;
    for (auto& r : members)
      if (Toggle* t = r.get(); t && t != first && t->isOn()) t->set_isOn(false);
  }
}

void ToggleGroup::Start() { EnsureValidState(); }
void ToggleGroup::OnEnable() { EnsureValidState(); }

}  // namespace engine
