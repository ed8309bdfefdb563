#pragma once
// The board's calls into the game controller, the saved game, the settings
// and the other managers, gathered in one place. Each call finds its manager
// through the manager's static instance; when that manager is not in the scene
// (a test board, an early start-up frame) the call does nothing and the
// answer is the neutral one, so board code never has to check.
#include <string>

#include "engine/core/node.h"
#include "game/enums.h"

class Card;
class AnimationQueueController;

namespace BoardLinks {

// The node tagged "UndoHolder": the parent of every card in flight.
engine::Node* UndoHolder();
bool UndoHolderBusy();  // the holder has at least one child
// Hangs a card under the undo holder, keeping its place on screen, and
// remembers it as the object in hand.
void CatchObject(engine::Node* node);

// Game controller.
void PlayerDone();
void LockBoard();
void UnlockBoard();
bool IsLockBoard();
Enums::GameState GameState();
// The free length below the top of the tableau row for the named column, in
// layout units; a negative answer means no board to ask.
float GetCardAreaLength(const std::string& columnName);

// Undo snapshots and the recorded move type.
void Save(Enums::ControlType type);
void RemoveLastSave();
void SetLastMove(Enums::MoveType move);
Enums::MoveType LastMove();

// Player settings (the stored settings).
bool IsShow3();
bool IsDraw3();
bool IsLeftHand();
bool QuickPlay();
int FrontIndex();
int BehindIndex();
int WallIndex();

// Assistance.
bool HintShowing();
bool AutocompleteWorking();

// The animation queue of the board (on the controller's node).
AnimationQueueController* AnimationQueue();

// What the calls answer while the manager behind them is not in the scene
// (a board without its controller): a board lock of our own, the game
// state, the free column length, the last move type and snapshot count.
struct Fallback {
  bool boardLocked = false;
  Enums::GameState gameState = Enums::GameState::Playing;
  float cardAreaLength = -1;
  Enums::MoveType lastMove = Enums::MoveType::None;
  int saves = 0;  // snapshots taken minus snapshots removed
  int playerDone = 0;  // finished moves reported (counted with a controller too)
};
Fallback& fallback();

}  // namespace BoardLinks
