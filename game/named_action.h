#pragma once
// A deferred piece of work with the name of the operation it runs; the queues
// report the name of what ran last ("GetCard", "Undo", ...).
#include <functional>
#include <string>

struct NamedAction {
  std::string name;
  std::function<void()> fn;

  NamedAction() = default;
  NamedAction(std::string n, std::function<void()> f) : name(std::move(n)), fn(std::move(f)) {}
  explicit operator bool() const { return static_cast<bool>(fn); }
  // An empty action is skipped.
  void Run() const {
    if (fn) fn();
  }
};
