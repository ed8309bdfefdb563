/*
 * Keeps the lists of enabled groups and elements and decides after each frame whether to rebuild.
 * Of finds or creates the system on the scene's root; AfterFrame compares the scene's layout
 * version and polls the settings, then rebuilds at most once.
 */
#include "engine/ui/layout_system.h"

#include <algorithm>

#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

LayoutSystem& LayoutSystem::Of(Scene& scene) {
  if (LayoutSystem* existing = Find(scene)) return *existing;
  LayoutSystem* created = scene.root()->AddComponent<LayoutSystem>();
  if (!created->registered_) {  // Awake did not run: the root is switched off
    // The same steps as Awake; registered_ makes a later Awake return at once, so the system is
    // not added twice.
    created->scene_ = &scene;
    scene.AddSystem(created);
    created->registered_ = true;
  }
  return *created;
}

LayoutSystem* LayoutSystem::Find(const Scene& scene) { return scene.root()->GetComponent<LayoutSystem>(); }

void LayoutSystem::Awake() {
  if (registered_) return;
  scene_ = scene();
  if (!scene_) return;
  scene_->AddSystem(this);
  registered_ = true;
}

LayoutSystem::~LayoutSystem() {
  if (registered_ && scene_) scene_->RemoveSystem(this);
}

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  // The search keeps an item from being listed twice, and a group from being rebuilt twice.
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void LayoutSystem::Register(LayoutGroup* group) { AddOnce(groups_, group); }
void LayoutSystem::Unregister(LayoutGroup* group) { RemoveItem(groups_, group); }
void LayoutSystem::Register(LayoutElement* element) { AddOnce(elements_, element); }
void LayoutSystem::Unregister(LayoutElement* element) { RemoveItem(elements_, element); }

// Leaves seenVersion_ alone, so after a direct call AfterFrame still rebuilds if the version has
// moved.
void LayoutSystem::RebuildAll() {
  LayoutRebuilder::Rebuild(groups_);
  ++rebuildCount_;
}

void LayoutSystem::AfterFrame(Scene& scene) {
  // Poll everything, so each snapshot is current even when one change suffices.
  bool changed = scene.layoutVersion() != seenVersion_;
  // The poll stands left of ||, so it runs even when changed is already true.
  for (LayoutGroup* g : groups_) changed = g->PollSettingsChanged() || changed;
  for (LayoutElement* e : elements_) changed = e->PollSettingsChanged() || changed;
  if (!changed) return;
  RebuildAll();
  // The rebuild's own writes moved the version; they need no second rebuild.
  seenVersion_ = scene.layoutVersion();
}

}  // namespace engine
