#pragma once
// Delivery of one pointer event to the handlers on a node, and the search for
// the nearest node that has a handler. Handlers are collected before any runs,
// and each is looked up again before its call, so a handler may add, remove or
// destroy components and nodes. An exception from a handler is logged and the
// event goes on to the next one.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/event_handlers.h"

namespace engine::ExecuteEvents {

template <class H>
bool HasHandler(const Node* node) {
  if (!node) return false;
  for (const auto& c : node->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The start node or the nearest parent with an active handler of this kind.
template <class H>
Node* GetEventHandler(Node* start) {
  for (Node* n = start; n; n = n->parent())
    if (HasHandler<H>(n)) return n;
  return nullptr;
}

// Calls every active handler of this kind on the node; returns whether one ran.
template <class H>
bool Execute(Node* target, PointerEventData& data) {
  if (!target || !target->activeInHierarchy()) return false;
  std::vector<WeakRef<Component>> receivers;
  for (const auto& c : target->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) receivers.emplace_back(c.get());
  bool ran = false;
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    H* handler = dynamic_cast<H*>(c);
    if (!handler) continue;
    ran = true;
    try {
      H::Call(*handler, data);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Exception in ") + H::kName + " of " + target->name() + ": " + ex.what());
    }
  }
  return ran;
}

// Sends the event to the nearest handler at or above the start node; returns
// the node that took it, or null.
template <class H>
Node* ExecuteHierarchy(Node* start, PointerEventData& data) {
  Node* target = GetEventHandler<H>(start);
  if (target) Execute<H>(target, data);
  return target;
}

}  // namespace engine::ExecuteEvents
