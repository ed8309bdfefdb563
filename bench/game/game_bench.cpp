// Prints what the game costs on this machine:
//   - one engine frame (update only) during the deal and during a drag,
//   - one frame with the headless render at 720 x 1280,
//   - time from process start to the first frame of the dealt board, headless,
//   - peak resident memory.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "board/card.h"
#include "engine/core/log.h"
#include "engine/input/event_system.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "game/board_manager.h"
#include "game_driver.h"
#include "screens/first_game_starter.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Seconds since this process started, from the kernel's own start stamp.
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long long startTicks = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) startTicks = std::stoll(field);
  std::ifstream up("/proc/uptime");
  double uptime = 0;
  up >> uptime;
  return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Figures {
  std::vector<double> samples;
  double Median() const {
    std::vector<double> s = samples;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[s.size() / 2];
  }
  double Max() const { return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end()); }
};

Figures TimeFrames(GameDriver& game, int frames, const std::function<void(int)>& beforeFrame = {}) {
  Figures f;
  for (int i = 0; i < frames; ++i) {
    if (beforeFrame) beforeFrame(i);
    auto t0 = Clock::now();
    game.scene().Frame(GameDriver::kFrame);
    f.samples.push_back(Micros(Clock::now() - t0));
  }
  return f;
}

}  // namespace

int main() {
  engine::Log::SetEcho(false);
  double startupToScene = 0, startupToDealt = 0;
  auto renderer = engine::SdlRenderer::Headless(720, 1280);
  engine::DrawList list;
  engine::SceneDrawer drawer;

  GameDriver game(GameSetup{});
  game.scene().root()->AddComponent<FirstGameStarter>();
  // First frame of the board (cards built, in the stock), drawn.
  game.scene().Frame(GameDriver::kFrame);
  drawer.Draw(game.scene(), list);
  renderer->Render(list);
  startupToScene = SecondsSinceProcessStart();

  // The deal: the first game starts one second in; time every frame of it.
  BoardManager& board = game.board();
  game.RunUntil([&] { return board.gameState == Enums::GameState::DealCards; }, 200);
  Figures deal;
  while (board.gameState != Enums::GameState::Playing && deal.samples.size() < 600) {
    auto t0 = Clock::now();
    game.scene().Frame(GameDriver::kFrame);
    deal.samples.push_back(Micros(Clock::now() - t0));
  }
  list.Clear();
  drawer.Draw(game.scene(), list);
  renderer->Render(list);
  startupToDealt = SecondsSinceProcessStart();
  game.WaitIdle();

  // A drag of the first column's top card in a slow circle.
  Card* top = board.GetTopTableaus()[0];
  engine::Vec2 from = game.GrabPoint(top);
  auto& events = engine::EventSystem::Of(game.scene());
  events.PointerDown(from);
  game.Frames(1);
  Figures drag = TimeFrames(game, 240, [&](int i) {
    float a = static_cast<float>(i) * 0.05f;
    events.PointerMove(from + engine::Vec2{std::sin(a) * 200, -150 + std::cos(a) * 150});
  });
  events.PointerUp(from + engine::Vec2{0, 300});
  game.WaitIdle();

  // Update plus the headless render of the dealt board.
  Figures render;
  for (int i = 0; i < 240; ++i) {
    auto t0 = Clock::now();
    game.scene().Frame(GameDriver::kFrame);
    list.Clear();
    drawer.Draw(game.scene(), list);
    renderer->Render(list);
    render.samples.push_back(Micros(Clock::now() - t0));
  }

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%-48s %12s %12s\n", "what", "median", "max");
  std::printf("%-48s %10.1f us %10.1f us\n", "engine frame during the deal (update only)", deal.Median(), deal.Max());
  std::printf("%-48s %10.1f us %10.1f us\n", "engine frame during a drag (update only)", drag.Median(), drag.Max());
  std::printf("%-48s %10.1f us %10.1f us\n", "frame with headless render 720x1280", render.Median(), render.Max());
  std::printf("%-48s %10.1f ms\n", "process start to first frame of the board", startupToScene * 1000);
  std::printf("%-48s %10.1f ms\n", "process start to first frame of the dealt board", startupToDealt * 1000);
  std::printf("%-48s %10.1f MB\n", "peak resident memory", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
