#pragma once
// Rebuilds the scene's layout groups at the end of every frame in which
// something changed shape: the scene's layout version moved (sizes, anchors,
// pivots, activation, re-parenting, sibling order, new nodes) or a setting of
// a layout group or layout element changed. Moves alone (anchored position,
// scale, rotation) do not count, so tweens cost no rebuild. Nothing changed
// costs one comparison per group and element.
//
// It lives as a component on the root canvas, created when the first layout
// group or element is enabled; groups and elements register while enabled.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

class LayoutGroup;
class LayoutElement;

class LayoutSystem : public Component, public FrameSystem {
 public:
  static LayoutSystem& Of(Scene& scene);
  static LayoutSystem* Find(const Scene& scene);

  ~LayoutSystem() override;

  void Register(LayoutGroup* group);
  void Unregister(LayoutGroup* group);
  void Register(LayoutElement* element);
  void Unregister(LayoutElement* element);

  // Rebuilds every registered group now.
  void RebuildAll();
  // Full rebuilds so far (a figure for tests and the diagnostics display).
  std::int64_t rebuildCount() const { return rebuildCount_; }

  void AfterFrame(Scene& scene) override;
  void Awake() override;

 private:
  Scene* scene_ = nullptr;
  bool registered_ = false;
  std::uint64_t seenVersion_ = 0;
  std::int64_t rebuildCount_ = 0;
  std::vector<LayoutGroup*> groups_;
  std::vector<LayoutElement*> elements_;
};

}  // namespace engine
