/*
 * Runs the game scene without a window against saved settings in a throwaway directory, so that a
 * test can play it by pointer. The constructor writes the settings, seeds the random numbers and
 * builds the scene; StartGame must then succeed before cards are touched. Time moves only through
 * Frames, which RunUntil, Tap and Drag all go through, so onFrame sees each step. A test usually
 * turns a card or pile into a point with GrabPoint or DropPoint, sends Tap or Drag, and calls
 * WaitIdle before reading the board.
 */
#include "game_driver.h"

#include <filesystem>
#include <random>

#include "board/card.h"
#include "board/stock.h"
#include "engine/input/event_system.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings.h"
#include "engine/util/random.h"
#include "game/board_manager.h"
#include "screens/first_game_starter.h"
#include "screens/game_screen.h"

GameDriver::GameDriver(const GameSetup& setup) {
  std::random_device rd;
  // The random suffix keeps test processes that run side by side from sharing one settings
  // directory.
  dataDir_ = (std::filesystem::temp_directory_path() / ("klondike-game-" + std::to_string(rd()))).string();
  std::filesystem::create_directories(dataDir_);
  engine::DataDir::SetPath(dataDir_);
  engine::Settings::DeleteAll();
  // An installation that has been set up already, with the chosen settings.
  for (const char* key : {"FrontIndex", "BehindIndex", "WallIndex"}) engine::Settings::SetInt(key, 1);
  engine::Settings::SetInt("Initialization", 1);
  engine::Settings::SetInt("PlaySound", 1);
  engine::Settings::SetInt("IsShow3", 1);
  engine::Settings::SetInt("IsDraw3", setup.draw3 ? 1 : 0);
  engine::Settings::SetInt("QuickPlay", setup.quickPlay ? 1 : 0);
  engine::Settings::SetInt("IsLeftHand", setup.leftHand ? 1 : 0);
  engine::Settings::SetInt("IsNewPlayer", setup.newPlayer ? 1 : 0);
  engine::Settings::SetInt("NewGameCount", setup.newGameCount);
  engine::Settings::Save();
  // Seeded before the scene is built, so that random draws made during the build already follow
  // the setup's seed.
  engine::Random::InitState(setup.seed);

  scene_ = std::make_unique<engine::Scene>();
  engine::EventSystem::Of(*scene_);
  GameScreen::Build(*scene_);
}

GameDriver::~GameDriver() {
  // The scene goes first, while the settings are still open and their directory still exists.
  scene_.reset();
  engine::Settings::Close();
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // a destructor would end the program.
  std::filesystem::remove_all(dataDir_, ec);
}

BoardManager& GameDriver::board() { return *BoardManager::instance; }

void GameDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    scene_->Frame(kFrame);
    if (onFrame) onFrame();
  }
}

// The predicate is tested before each frame and once more after the last, so a condition that
// already holds costs no frame and one met by the final frame still counts.
bool GameDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

bool GameDriver::WaitIdle() {
  BoardManager& b = board();
  bool ok = RunUntil([&] { return !b.IsCardAnimation() && !b.InAnimation(); });
  // Landing is processed one frame after touchdown and reported one frame later;
  // the waste lays itself out a fixed step after that.
  Frames(4);
  // Asked again because a card may have started to move during the four extra frames.
  return ok && !b.IsCardAnimation();
}

bool GameDriver::StartGame() {
  scene_->root()->AddComponent<FirstGameStarter>();
  bool playing =
      RunUntil([this] { return BoardManager::instance && board().gameState == Enums::GameState::Playing; }, 600);
  // Play begins while the last tops are still turning over; a player waits
  // for them before touching those cards.
  bool dealt = RunUntil([this] { return !board().dealRoutine.IsRunning(); }, 600);
  Frames(30);
  return playing && dealt && WaitIdle();
}

void GameDriver::Tap(engine::Vec2 point) {
  auto& events = engine::EventSystem::Of(*scene_);
  events.PointerDown(point);
  Frames(1);
  events.PointerUp(point);
  Frames(1);
}

void GameDriver::Drag(engine::Vec2 from, engine::Vec2 to, int steps) {
  auto& events = engine::EventSystem::Of(*scene_);
  events.PointerDown(from);
  Frames(1);
  // Starts at 1 because the press already stands at the start point; with 8 steps the moves go
  // 1/8, 2/8 and so on to 8/8, which is the drop point itself.
  for (int i = 1; i <= steps; ++i) {
    events.PointerMove(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Frames(1);
  }
  events.PointerUp(to);
  Frames(1);
}

engine::Vec2 GameDriver::GrabPoint(const Card* card) const {
  const engine::Node* n = card->node();
  engine::Vec2 corners[4];
  n->GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
  const engine::Node* parent = n->parent();
  // The last child covers its siblings, so only that card can be touched at its centre.
  bool isTop = parent && parent->GetChild(parent->childCount() - 1) == n;
  // The mean of two opposite corners is the centre: (0, 0) and (100, 147) give (50, 73.5).
  if (isTop) return (corners[0] + corners[2]) * 0.5f;
  // A covered card shows a strip along its top edge.
  float s = scene_->scaleFactor();
  // World y grows upwards, so subtracting moves down into the strip; at a scale factor of 2 the
  // point lies 16 units below the top edge.
  return {(corners[1].x + corners[2].x) * 0.5f, corners[1].y - 8 * s};
}

// Searches from the last child backwards, passing over children that are not cards; a pile without
// cards yields its own centre.
engine::Vec2 GameDriver::DropPoint(const engine::Node* pile) const {
  const engine::Node* target = pile;
  for (int i = pile->childCount() - 1; i >= 0; --i)
    if (pile->GetChild(i)->GetComponent<Card>()) {
      target = pile->GetChild(i);
      break;
    }
  engine::Vec2 corners[4];
  target->GetWorldCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

engine::Node* GameDriver::Pile(const std::string& name) const { return scene_->Find(name); }

bool GameDriver::Screenshot(const std::string& path) {
  engine::Vec2 size = scene_->screenSize();
  auto renderer = engine::SdlRenderer::Headless(static_cast<int>(size.x), static_cast<int>(size.y));
  if (!renderer) return false;
  engine::DrawList list;
  engine::SceneDrawer().Draw(*scene_, list);
  renderer->Render(list);
  return renderer->SaveScreenshot(path);
}
