#pragma once
// Runs a callback if there is one. Every callback of the tween engine goes
// through here, so an empty one is skipped and a failing one is logged
// without ending the tween that called it.
#include <functional>

class ActionsManager {
 public:
  using Action = std::function<void()>;

  static void RunAction(const Action& action);
};
