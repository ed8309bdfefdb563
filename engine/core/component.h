#pragma once
// Behaviour attached to a node. The scene calls the lifecycle hooks in a fixed
// order: Awake when the component first becomes active, OnEnable, Start before
// its first Update, Update and LateUpdate every frame, OnDisable, OnDestroy.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Node;
class Scene;

class Component : public Object {
 public:
  using Handler = std::function<void(const std::any&)>;

  ~Component() override = default;

  Node* node() const { return node_; }
  Scene* scene() const;
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and its node active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Named operations, reachable by messages and by delayed calls.
  void OnMessage(const std::string& op, Handler handler);
  void OnMessage(const std::string& op, std::function<void()> handler);
  template <class Arg>
  void OnMessageArg(const std::string& op, std::function<void(Arg)> handler) {
    OnMessage(op, Handler([h = std::move(handler)](const std::any& a) {
      if (const Arg* v = std::any_cast<Arg>(&a)) h(*v);
      else h(Arg{});
    }));
  }
  const Handler* FindHandler(const std::string& op) const;
  bool Call(const std::string& op, const std::any& arg = {});

  // Delayed calls of a named operation, in scaled seconds.
  void Invoke(const std::string& op, float delaySeconds);
  void InvokeRepeating(const std::string& op, float delaySeconds, float repeatSeconds);
  void CancelInvoke(const std::string& op);
  void CancelInvoke();
  bool IsInvoking(const std::string& op) const;
  bool IsInvoking() const;

  // Routines owned by this component. They stop when the node is disabled in
  // the hierarchy or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Destroys this component at the end of the frame.
  void Destroy();

 private:
  friend class Node;
  friend class Scene;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool pendingDestroy_ = false;
  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine
