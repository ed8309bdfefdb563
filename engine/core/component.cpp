/*
 * Connects a component to its scene through its node: named handlers, delayed calls, routines and
 * destruction. The component stores only its flags and handlers, while the scene keeps the queues,
 * so most calls do nothing until the component sits on a node in a scene.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node only the flag changes; the scene is told nothing at this point.
  if (!node_ || !node_->activeInHierarchy()) return;
  if (enabled) scene()->ActivateComponent(this);
  else scene()->DeactivateComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

// Registering a name again replaces its handler, so each name has at most one.
void Component::OnMessage(const std::string& op, Handler handler) {
  for (auto& h : handlers_)
    if (h.first == op) {
      h.second = std::move(handler);
      return;
    }
  handlers_.emplace_back(op, std::move(handler));
}

void Component::OnMessage(const std::string& op, std::function<void()> handler) {
  OnMessage(op, Handler([h = std::move(handler)](const std::any&) { h(); }));
}

const Component::Handler* Component::FindHandler(const std::string& op) const {
  for (auto& h : handlers_)
    if (h.first == op) return &h.second;
  return nullptr;
}

bool Component::Call(const std::string& op, const std::any& arg) {
  const Handler* h = FindHandler(op);
  if (!h) return false;
  Handler copy = *h;  // the handler may replace itself
  try {
    copy(arg);
  } catch (const std::exception& ex) {
    Log::Error("Exception in " + op + ": " + ex.what());
  }
  // True means a handler was found, even if it threw a std::exception, which is logged rather than
  // passed on.
  return true;
}

void Component::Invoke(const std::string& op, float delaySeconds) {
  // A single call is an invocation with a repeat of -1.
  InvokeRepeating(op, delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& op, float delaySeconds, float repeatSeconds) {
  if (!scene()) return;
  // The handler must be registered before the call is scheduled, otherwise nothing is queued.
  if (!FindHandler(op)) {
    Log::Warning("Trying to Invoke method: " + op + " couldn't be called.");
    return;
  }
  Scene::Invocation inv;
  inv.target = this;
  inv.op = op;
  // A negative delay counts as zero: at scene time 10, a delay of 0.5 is due at 10.5 and a delay
  // of -2 at 10.
  inv.due = scene()->time().time() + std::max(0.f, delaySeconds);
  inv.repeat = repeatSeconds;
  scene()->AddInvocation(std::move(inv));
}

void Component::CancelInvoke(const std::string& op) {
  if (scene()) scene()->CancelInvocations(this, &op);
}

void Component::CancelInvoke() {
  // The null name selects this component's invocations whatever their operation.
  if (scene()) scene()->CancelInvocations(this, nullptr);
}

bool Component::IsInvoking(const std::string& op) const { return scene() && scene()->HasInvocation(this, &op); }

bool Component::IsInvoking() const { return scene() && scene()->HasInvocation(this, nullptr); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!scene()) return {};
  if (!node_->activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the node '" + node_->name() + "' is inactive!");
    return {};
  }
  return scene()->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() {
  if (scene()) scene()->routines().StopAllOf(this);
}

void Component::Destroy() {
  // The flag keeps a second Destroy from queueing the component twice.
  if (pendingDestroy_ || !scene()) return;
  pendingDestroy_ = true;
  scene()->QueueDestroy(this);
}

}  // namespace engine
