/*
 * New actions join the back, and an idle queue then starts its front one. The running flag is set
 * before Run, so an action that enqueues another while running just adds it.
 */
#include "game/action_queue.h"


void ActionQueue::EnqueueAction(NamedAction action) {
  actions.push_back(std::move(action));
  if (!isActionExecuting) NextAction();
}

void ActionQueue::NextAction() {
  if (actions.empty()) {
    isActionExecuting = false;
    return;
  }
  NamedAction next = std::move(actions.front());
  actions.pop_front();
  if (!next) {
    isActionExecuting = false;
    return;
  }
  isActionExecuting = true;
  next.Run();
}

void ActionQueue::ResetState() {
  isActionExecuting = false;
  actions.clear();
}

void ActionQueue::Streamlined() {
  while (actions.size() > 2) actions.pop_front();
}
