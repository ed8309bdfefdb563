/*
 * Invokes optional callbacks behind a catch-all: standard exceptions are logged with their text,
 * others with a fixed message, and none propagates.
 */
#include "game/tween/actions_manager.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

void ActionsManager::RunAction(const Action& action) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& ex) {
    engine::Log::Error(std::string("Action failed: ") + ex.what());
  } catch (...) {
    engine::Log::Error("Action failed with an unknown error");
  }
}
