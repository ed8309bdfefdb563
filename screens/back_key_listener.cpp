/*
 * Passes an Escape press to the board manager, if there is one.
 */
#include "screens/back_key_listener.h"

#include "engine/input/input.h"
#include "game/board_manager.h"

void BackKeyListener::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape) && BoardManager::instance) BoardManager::instance->OnBack();
}
