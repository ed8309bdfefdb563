#pragma once
// Starts the first game one second after the scene opens, the moment the
// loading overlay would hand the board to the player.
#include "engine/core/component.h"
#include "game/board_manager.h"

class FirstGameStarter : public engine::Component {
 public:
  static constexpr float kDelay = 1.0f;
  FirstGameStarter() {
    OnMessage("StartFirstGame", [] {
      if (BoardManager::instance) BoardManager::instance->FristGame();
    });
  }
  void Start() override { Invoke("StartFirstGame", kDelay); }
};
