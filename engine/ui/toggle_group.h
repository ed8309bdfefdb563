#pragma once
// Keeps at most one of its toggles on. With allowSwitchOff false there is
// always one on once the group starts (the first registered one if none was)
// and a tap on the one that is on leaves it on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  // Whether a toggle other than this one is on.
  bool AnyOtherToggleOn(const Toggle* toggle) const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // One on when switching off is not allowed, never more than one.
  void EnsureValidState();

  void Start() override;
  void OnEnable() override;

 private:
  std::vector<WeakRef<Toggle>> toggles_;
};

}  // namespace engine
