#pragma once
// The scene: one tree of nodes under a root canvas, and the frame function
// that drives it. Frame order (Scene::Frame):
//   1. advance the clock
//   2. run tasks posted to the main thread (finished file writes)
//   3. frame systems: input (pointer events, keys)
//   4. Start of every component that has not started yet
//   5. Update of every active component, in tree order
//   6. routines
//   7. delayed calls that are due
//   8. LateUpdate, in tree order
//   9. destroy everything queued for destruction this frame
//  10. frame systems: layout rebuild
// Drawing is done afterwards by the renderer on the settled tree.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/routine_runner.h"
#include "engine/core/time.h"

namespace engine {

class Component;

// Something the scene drives every frame besides components (input, layout).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeforeUpdate(Scene&) {}
  virtual void AfterFrame(Scene&) {}
};

class Scene {
 public:
  // The canvas is laid out in a reference resolution of layout units and scaled
  // to the screen so the whole reference area fits.
  explicit Scene(Vec2 referenceResolution = {720, 1280});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that is currently running (the last one created and not destroyed).
  static Scene* Current();

  Node* root() const { return root_.get(); }
  Node* CreateNode(std::string name, Node* parent = nullptr);

  // Whole-scene lookups; inactive nodes are searched too.
  Node* Find(const std::string& name) const;
  Node* FindWithTag(const std::string& tag) const;
  std::vector<Node*> FindAllWithTag(const std::string& tag) const;
  int SendToAll(const std::string& op, const std::any& arg = {});

  // One frame of the game, with the given unscaled frame duration in seconds.
  void Frame(float unscaledSeconds);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineRunner& routines() { return routines_; }

  // Screen and canvas.
  void SetScreenSize(Vec2 pixels, Rect safeArea = {});
  Vec2 screenSize() const { return screenSize_; }
  Rect safeArea() const { return safeArea_; }  // screen pixels, y up
  Vec2 referenceResolution() const { return referenceResolution_; }
  float scaleFactor() const { return scaleFactor_; }  // screen pixels per layout unit

  // Application events from the platform.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);

  // Tasks from other threads, run on the main thread at the start of a frame.
  void PostToMainThread(std::function<void()> task);

  // Layout groups rebuild when something under the canvas changed shape.
  void MarkLayoutDirty() { ++layoutVersion_; }
  std::uint64_t layoutVersion() const { return layoutVersion_; }

  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // Delayed calls (used by Component::Invoke).
  struct Invocation {
    WeakRef<Component> target;
    std::string op;
    double due = 0;
    float repeat = -1;
    bool cancelled = false;
  };
  void AddInvocation(Invocation inv);
  void CancelInvocations(const Component* target, const std::string* op);
  bool HasInvocation(const Component* target, const std::string* op) const;

  // Destruction queue (used by Node::Destroy and Component::Destroy).
  void QueueDestroy(Node* node);
  void QueueDestroy(Component* component);
  // Destroys everything queued now; called at the end of each frame.
  void FlushDestroyed();

  // Lifecycle plumbing used by Node and Component.
  void OnComponentAttached(Component* c);
  void ActivateComponent(Component* c);    // node became active, or component enabled
  void DeactivateComponent(Component* c);  // node became inactive, or component disabled

 private:
  void CollectComponents(Node* node, std::vector<Component*>& out) const;
  void RunInvocations();
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* c);
  void UpdateRootTransform();

  Vec2 referenceResolution_;
  Vec2 screenSize_;
  Rect safeArea_;
  float scaleFactor_ = 1;
  Time time_;
  RoutineRunner routines_{time_};
  std::unique_ptr<Node> root_;
  std::vector<WeakRef<Component>> pendingStart_;
  std::vector<Invocation> invocations_;
  std::vector<WeakRef<Node>> destroyNodes_;
  std::vector<WeakRef<Component>> destroyComponents_;
  std::vector<FrameSystem*> systems_;
  std::mutex mainThreadMutex_;
  std::vector<std::function<void()>> mainThreadTasks_;
  std::vector<Component*> scratch_;
  std::uint64_t layoutVersion_ = 1;
};

}  // namespace engine
