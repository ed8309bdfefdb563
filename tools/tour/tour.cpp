// Screenshots of the game at moments worth looking at: after the deal, during
// a drag of a run, a draw-three fan, left-hand mode, and the face styles.
#include <cstdio>
#include <filesystem>
#include <string>

#include "board/card.h"
#include "board/theme_manager.h"
#include "engine/core/log.h"
#include "engine/input/event_system.h"
#include "engine/storage/settings.h"
#include "game/board_manager.h"
#include "game/local_settings.h"
#include "game_driver.h"

namespace {

std::string g_folder = "build/screens";

void Shot(GameDriver& game, const std::string& name) {
  std::string path = g_folder + "/" + name + ".png";
  std::printf("%s %s\n", game.Screenshot(path) ? "wrote" : "FAILED", path.c_str());
}

// True when card may be laid on onto: opposite colours and exactly one value lower, such as a red
// 6 on a black 7. A null onto is refused, but card is dereferenced unchecked, so callers test it
// first.
bool Fits(const Card* card, const Card* onto) {
  return onto && !onto->isReversed() && card->isRed != onto->isRed && onto->cardValue == card->cardValue + 1;
}

// Builds a run of two by laying a column's top card on another column, then
// lifts that run and stops halfway across the table to shoot.
void ShootDrag(GameDriver& game) {
  BoardManager& board = game.board();
  auto tops = board.GetTopTableaus();
  Card* runHead = nullptr;
  for (std::size_t i = 0; i < tops.size() && !runHead; ++i)
    for (std::size_t j = 0; j < tops.size() && !runHead; ++j)
      if (i != j && tops[i] && Fits(tops[i], tops[j])) {
        // The drop target is the parent of the receiving card's node, not the card itself.
        game.Drag(game.GrabPoint(tops[i]), game.DropPoint(tops[j]->node()->parent()));
        game.WaitIdle();
        // The receiving card now has the moved one on top, so grabbing it lifts both. Setting
        // runHead also ends both loops after a single move.
        runHead = tops[j];
      }
  if (!runHead) runHead = tops[0];
  auto& events = engine::EventSystem::Of(game.scene());
  engine::Vec2 from = game.GrabPoint(runHead);
  engine::Vec2 to{game.scene().screenSize().x * 0.5f, game.scene().screenSize().y * 0.42f};
  events.PointerDown(from);
  game.Frames(1);
  // One frame per step lets the game follow the pointer. Step 12 gives a fraction of exactly 1, so
  // the pointer finishes on the target.
  for (int i = 1; i <= 12; ++i) {
    events.PointerMove(engine::Lerp(from, to, static_cast<float>(i) / 12.f));
    game.Frames(1);
  }
  // The pointer stays down through these frames and the screenshot; releasing it earlier would end
  // the drag before the picture.
  game.Frames(12);
  Shot(game, "drag");
  events.PointerUp(to);
  game.WaitIdle();
}

void Draws(GameDriver& game, int taps) {
  for (int i = 0; i < taps; ++i) {
    // The Stock is looked up again for each tap, and each draw settles before the next begins.
    game.Tap(game.DropPoint(game.Pile("Stock")));
    game.WaitIdle();
  }
}

}  // namespace

// Takes an optional output folder as its first argument. Each scene has its own scope, so one
// GameDriver is destroyed before the next is built and every scene starts with a new driver. A
// failed screenshot is printed and the tour carries on.
int main(int argc, char** argv) {
  if (argc > 1) g_folder = argv[1];
  std::filesystem::create_directories(g_folder);
  engine::Log::SetEcho(false);
  {
    GameDriver game(GameSetup{});
    game.StartGame();
    game.Frames(30);
    Shot(game, "dealt");
    ShootDrag(game);
    Draws(game, 3);
    Shot(game, "draw-one-fan");
  }
  {
    GameSetup setup;
    setup.draw3 = true;
    GameDriver game(setup);
    game.StartGame();
    Draws(game, 2);
    Shot(game, "draw-three");
  }
  {
    GameSetup setup;
    setup.leftHand = true;
    GameDriver game(setup);
    game.StartGame();
    Draws(game, 3);
    Shot(game, "left-hand");
  }
  for (int style : {1, 2, 3}) {
    GameDriver game(GameSetup{});
    // The settings are written after the driver exists and before StartGame, so the game starts
    // with them in place. Style 1 uses front 1 with back and wall 2; style 3 uses front 3 with
    // both at 4.
    engine::Settings::SetInt("FrontIndex", style);
    engine::Settings::SetInt("BehindIndex", style + 1);
    engine::Settings::SetInt("WallIndex", style + 1);
    game.StartGame();
    Draws(game, 2);
    game.Frames(30);
    Shot(game, "face-style-" + std::to_string(style));
  }
  return 0;
}
