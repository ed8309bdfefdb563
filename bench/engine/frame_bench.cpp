// One frame of the game's scene while cards fly: 60 UI nodes (twelve panels
// of four items each), 52 cards with their two decoration children, and a move
// tween on every card, restarted the moment it lands so 52 are always live.
// Target: under 50 us per frame for the update.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/tween/tween_animator.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kPanels = 12;
constexpr int kPanelItems = 4;  // 12 panels + 48 items = 60 UI nodes
constexpr int kCards = 52;
constexpr float kFlight = 0.2f;  // a card flight

struct FlyingCards {
  engine::Scene scene;
  TweenAnimator* tweens = nullptr;
  std::vector<engine::Node*> cards;
  std::vector<int> flights;

  FlyingCards() {
    tweens = scene.CreateNode("TweenAnimator")->AddComponent<TweenAnimator>();
    tweens->animationMethod = Enums::LerpType::coserp;
    engine::Node* ui = scene.CreateNode("UI");
    ui->StretchToParent();
    for (int p = 0; p < kPanels; ++p) {
      engine::Node* panel = ui->AddChild("Panel" + std::to_string(p));
      panel->Place({0.5f, 1}, {0.5f, 1}, {0, -100.f * p}, {600, 90});
      for (int c = 0; c < kPanelItems; ++c) panel->AddChild("Item" + std::to_string(c));
    }
    engine::Node* board = scene.CreateNode("Board");
    board->StretchToParent();
    for (int i = 0; i < kCards; ++i) {
      engine::Node* card = board->AddChild("Card" + std::to_string(i));
      card->set_sizeDelta({100, 147});
      card->AddChild("color");
      card->AddChild("value");
      cards.push_back(card);
    }
    flights.resize(kCards);
    scene.Frame(kStep);
    for (int i = 0; i < kCards; ++i) Fly(i);
  }

  // Sends card i to the next of a few spots; it flies on when it lands.
  void Fly(int i) {
    const int n = flights[i]++;
    const engine::Vec3 to{100.f + 60.f * ((i + n) % 9), 200.f + 110.f * ((i * 3 + n) % 8), 0};
    tweens->RunMoveAnimation(cards[i], to, kFlight, 0, [this, i] { Fly(i); });
  }
};

void BM_FrameUpdateWith52Tweens(benchmark::State& state) {
  engine::Log::SetEcho(false);
  FlyingCards game;
  for (auto _ : state) game.scene.Frame(kStep);
  state.counters["tweens"] = static_cast<double>(game.scene.routines().runningCount());
  int landed = 0;
  for (int f : game.flights) landed += f - 1;
  state.counters["landings_per_frame"] = static_cast<double>(landed) / static_cast<double>(state.iterations());
}
}  // namespace

BENCHMARK(BM_FrameUpdateWith52Tweens)->Unit(benchmark::kMicrosecond);
