#pragma once
// Per-node overrides for the layout group of the parent: minimum, preferred
// and flexible sizes (negative: not set), or leave the node out of the layout
// altogether. Changing a field is picked up at the end of the frame.
#include "engine/core/component.h"
#include "engine/ui/layout_size_provider.h"

namespace engine {

class LayoutElement : public Component, public LayoutSizeProvider {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  int layoutPriority = 1;

  float LayoutMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float LayoutPreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float LayoutFlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }

  // Whether a field changed since the last call (for the layout system).
  bool PollSettingsChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Settings {
    bool ignoreLayout;
    float minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;
    int layoutPriority;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;
  Settings last_{};
};

}  // namespace engine
