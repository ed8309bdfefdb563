// Drawing cost of a game-sized scene while cards fly: a wallpaper, 60 UI
// nodes (twelve nine-slice panels, each with two icons and two texts), 52
// cards of three atlas pictures each, and a move tween on every card. Three
// figures: the tree walk that fills the draw list, the frame update plus the
// walk, and update plus walk plus SDL's software renderer at 720 x 1280.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/tween/tween_animator.h"

namespace {

using engine::Vec2;

constexpr float kStep = 1.0f / 60;
constexpr int kCards = 52;

// Sprites cut from one atlas share its texture and differ only in their rectangle.
std::shared_ptr<engine::Sprite> Cut(const std::shared_ptr<engine::Texture>& atlas, engine::PixelRect r) {
  auto s = std::make_shared<engine::Sprite>();
  s->texture = atlas;
  s->rect = r;
  return s;
}

// The table that all three benchmarks draw, built once per run outside the timed loop. The landing
// callbacks hold its address, so it must stay in place while flights are live.
struct DrawnTable {
  engine::Scene scene;
  TweenAnimator* tweens = nullptr;
  std::vector<engine::Node*> cards;
  std::vector<int> flights;
  engine::SceneDrawer drawer;
  engine::DrawList list;

  DrawnTable() {
    // The same size as the headless renderer's, so the layout fills the rendered picture exactly.
    scene.SetScreenSize({720, 1280});
    tweens = scene.CreateNode("TweenAnimator")->AddComponent<TweenAnimator>();
    tweens->animationMethod = Enums::LerpType::coserp;

    // Atlas pictures have transparent corners; the wallpaper is a solid picture of its own.
    auto atlas = engine::Texture::Create(1024, 1024);
    atlas->Fill({0.9f, 0.9f, 0.85f, 1});
    // One clear pixel is enough to make the shared atlas not fully opaque, while the wallpaper has
    // no clear pixel at all.
    atlas->SetPixel(0, 0, engine::Color::Clear());
    auto wallpaper = engine::Texture::Create(540, 960);
    wallpaper->Fill({0.1f, 0.4f, 0.2f, 1});
    auto face = Cut(atlas, {0, 0, 200, 294});
    auto value = Cut(atlas, {200, 0, 60, 84});
    auto suit = Cut(atlas, {260, 0, 76, 76});
    auto panel = Cut(atlas, {400, 0, 144, 88});
    panel->border = {36, 40, 36, 36};

    engine::Node* wall = scene.CreateNode("GameBackground");
    wall->StretchToParent();
    wall->AddComponent<engine::Image>()->sprite = engine::Sprite::FromTexture(wallpaper);

    engine::Node* ui = scene.CreateNode("UI");
    ui->StretchToParent();
    for (int p = 0; p < 12; ++p) {
      engine::Node* row = ui->AddChild("Panel" + std::to_string(p));
      // Rows are 90 high and 100 apart, which leaves a gap of 10 between panels.
      row->Place({0.5f, 1}, {0.5f, 1}, {0, -100.f * p}, {600, 90});
      auto* bg = row->AddComponent<engine::Image>();
      bg->sprite = panel;
      bg->type = engine::Image::Type::Sliced;
      for (int c = 0; c < 4; ++c) {
        engine::Node* item = row->AddChild("Item" + std::to_string(c));
        // Items start at 20, 160, 300 and 440; at 120 wide they leave 20 between neighbours.
        item->Place({0, 0.5f}, {0, 0.5f}, {20.f + 140 * c, 0}, {120, 60});
        if (c % 2 == 0) {
          item->AddComponent<engine::Image>()->sprite = suit;
        } else {
          auto* t = item->AddComponent<engine::Text>();
          // The number differs for every text, from 1 in the first panel to 47 in the last, so no
          // two labels are the same string.
          t->text = "Best " + std::to_string(p * 4 + c);
          t->fontSize = 28;
        }
      }
    }
    engine::Node* board = scene.CreateNode("Board");
    board->StretchToParent();
    for (int i = 0; i < kCards; ++i) {
      engine::Node* card = board->AddChild("Card" + std::to_string(i));
      card->set_sizeDelta({100, 147});
      card->AddComponent<engine::Image>()->sprite = face;
      engine::Node* v = card->AddChild("value");
      v->Place({0, 1}, {0, 1}, {6, -6}, {30, 42});
      v->AddComponent<engine::Image>()->sprite = value;
      engine::Node* s = card->AddChild("colorBig");
      s->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {38, 38});
      s->AddComponent<engine::Image>()->sprite = suit;
      cards.push_back(card);
    }
    // Fly reads and raises the counters, so they must exist, at zero, before the first flights
    // start.
    flights.resize(kCards);
    scene.Frame(kStep);
    for (int i = 0; i < kCards; ++i) Fly(i);
  }

  // Starts the next flight of card i. The landing callback calls this again, so each card begins a
  // new flight as soon as one ends and the load stays at one move per card. At 0.2 seconds a
  // flight lasts about twelve frames of kStep.
  void Fly(int i) {
    const int n = flights[i]++;
    // Card 10 flies first to x = 100 + 60 * 1 = 160, y = 200 + 110 * 6 = 860, then with n = 1 to
    // 220, 970. Since x changes with every n, a card never gets its previous target again.
    const engine::Vec3 to{100.f + 60.f * ((i + n) % 9), 200.f + 110.f * ((i * 3 + n) % 8), 0};
    tweens->RunMoveAnimation(cards[i], to, 0.2f, 0, [this, i] { Fly(i); });
  }

  // Reports the list and drawer as the last iteration left them, so these are sizes of one final
  // drawing, not sums or averages over the run.
  void Count(benchmark::State& state) const {
    state.counters["batches"] = static_cast<double>(list.batches().size());
    state.counters["vertices"] = static_cast<double>(list.vertexCount());
    state.counters["graphics"] = drawer.graphicCount();
  }
};

// No frame runs inside the loop, so the cards stand still and each pass walks the same unchanged
// tree.
void BM_TreeWalkOnly(benchmark::State& state) {
  engine::Log::SetEcho(false);
  DrawnTable t;
  for (auto _ : state) t.drawer.Draw(t.scene, t.list);
  t.Count(state);
}

// The update comes before the walk, so each drawing has the positions of its own frame.
// Subtracting the walk-only figure gives a rough cost for the update.
void BM_UpdateAndTreeWalk(benchmark::State& state) {
  engine::Log::SetEcho(false);
  DrawnTable t;
  for (auto _ : state) {
    t.scene.Frame(kStep);
    t.drawer.Draw(t.scene, t.list);
  }
  t.Count(state);
}

void BM_UpdateAndHeadlessRender720x1280(benchmark::State& state) {
  engine::Log::SetEcho(false);
  DrawnTable t;
  auto renderer = engine::SdlRenderer::Headless(720, 1280);
  if (!renderer) {
    // Returning before the loop reports the benchmark as failed with this message instead of using
    // a null renderer.
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) {
    t.scene.Frame(kStep);
    t.drawer.Draw(t.scene, t.list);
    // Rendering reads the list that Draw has just filled, so it has to come last.
    renderer->Render(t.list);
  }
  t.Count(state);
}

}  // namespace

BENCHMARK(BM_TreeWalkOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndTreeWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndHeadlessRender720x1280)->Unit(benchmark::kMicrosecond);
