#pragma once
// First in, first out: runs one action at a time. An action taken from the
// queue must start the next one itself (NextAction) or report ActionCompleted.
#include <deque>

#include "game/named_action.h"

class ActionQueue {
 public:
  std::deque<NamedAction> actions;
  bool isActionExecuting = false;

  void EnqueueAction(NamedAction action);
  void NextAction();
  void ActionCompleted() { isActionExecuting = false; }
  bool IsQueuing() const { return !actions.empty(); }
  void ResetState();
  // Keeps at most the two newest waiting actions.
  void Streamlined();
};
