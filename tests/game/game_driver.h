#pragma once
// Plays the real game scene headless, the way a player does: a fixed frame
// step, pointer events injected at screen points, and waits for the cards to
// land before the next action.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

class Card;
class BoardManager;

struct GameSetup {
  bool draw3 = false;
  bool quickPlay = false;
  bool leftHand = false;
  bool newPlayer = false;
  int newGameCount = 10;  // past the guided deals
  int seed = 7;
};

class GameDriver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit GameDriver(const GameSetup& setup);
  ~GameDriver();

  engine::Scene& scene() { return *scene_; }
  BoardManager& board();

  void Frames(int n);
  // Runs frames until the predicate holds; false after maxFrames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Until nothing is in flight and the landing has been processed.
  bool WaitIdle();
  // Starts the first game and waits until the deal is over and play began.
  bool StartGame();

  void Tap(engine::Vec2 point);
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8);

  // Where a player would touch this card: the strip of it that shows.
  engine::Vec2 GrabPoint(const Card* card) const;
  // Where a player would let go of a card over this pile.
  engine::Vec2 DropPoint(const engine::Node* pile) const;
  engine::Node* Pile(const std::string& name) const;
  // Draws the current frame headless into a PNG (for looking at the board).
  bool Screenshot(const std::string& path);

  // Called every frame (tests watch labels with it).
  std::function<void()> onFrame;

 private:
  std::string dataDir_;
  std::unique_ptr<engine::Scene> scene_;
};
