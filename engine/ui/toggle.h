#pragma once
// An on/off switch. A tap flips it; its graphic (the checkmark) is drawn only
// while it is on. In a toggle group, turning one on turns the others off, and
// a group that does not allow all off keeps its last one on. Listeners hear
// every real change of the value, never a tap that changed nothing.
#include "engine/input/listener_list.h"
#include "engine/input/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  ListenerList<bool> onValueChanged;
  // Shown while the toggle is on.
  WeakRef<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  WeakRef<ToggleGroup> group_;
};

}  // namespace engine
