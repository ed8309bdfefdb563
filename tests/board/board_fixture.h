#pragma once
// A small board in a headless scene: the thirteen piles as nodes with their
// components, cards made from the card template, the managers the board
// talks to, and a fixed frame step.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "assist/hint_manager.h"
#include "assist/save_manager.h"
#include "assist/sound_manager.h"
#include "board/autofit_card.h"
#include "board/behaviour_settings.h"
#include "board/board_links.h"
#include "board/card.h"
#include "board/card_layout.h"
#include "board/foundation.h"
#include "board/match_statistics.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/settings.h"
#include "game/local_settings.h"
#include "game/animation_queue_controller.h"
#include "game/tween/tween_animator.h"

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;

  std::unique_ptr<engine::Scene> scene;
  engine::Node* board = nullptr;
  engine::Node* holder = nullptr;
  Tableau* columns[7]{};
  Foundation* foundations[4]{};
  Waste* waste = nullptr;
  Stock* stock = nullptr;
  MatchStatistics* stats = nullptr;
  SaveManager* saves = nullptr;
  SoundManager* sounds = nullptr;
  AnimationQueueController* queue = nullptr;

  void SetUp() override {
    BoardLinks::fallback() = {};
    // The settings live in a folder of this test run, starting empty
    // (every switch off, the first face style, back and wallpaper).
    struct TempDir {
      std::filesystem::path path;
      TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("klondike-board-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
      }
      ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    };
    static const TempDir dataDir;
    engine::DataDir::SetPath(dataDir.path.string());
    engine::Settings::DeleteAll();
    CardLayout::SetSpacingMode(false);
    scene = std::make_unique<engine::Scene>();
    scene->SetScreenSize({720, 1280});
    engine::Node* managers = scene->CreateNode("Managers");
    managers->AddComponent<TweenAnimator>();
    stats = managers->AddComponent<MatchStatistics>();
    saves = managers->AddComponent<SaveManager>();
    sounds = managers->AddComponent<SoundManager>();
    queue = managers->AddComponent<AnimationQueueController>();
    managers->AddComponent<HintManager>();
    managers->AddComponent<AutofitCard>();
    managers->AddComponent<BehaviourSettings>();

    board = scene->CreateNode("GameBoard");
    board->StretchToParent();
    for (int i = 0; i < 4; ++i) foundations[i] = Pile<Foundation>("F" + std::to_string(i), {-300.f + 120 * i, 500});
    waste = Pile<Waste>("Waste", {180, 500});
    stock = Pile<Stock>("Stock", {300, 500});
    for (int i = 0; i < 7; ++i) {
      columns[i] = Pile<Tableau>("T" + std::to_string(i), {-300.f + 100 * i, 300});
      columns[i]->node()->AddComponent<CardLayout>();
    }
    holder = scene->CreateNode("UndoHolder");
    holder->set_tag("UndoHolder");
    scene->CreateNode("FullScreen");
    Frame();
  }

  void TearDown() override {
    scene.reset();
    engine::Settings::DeleteAll();
    BoardLinks::fallback() = {};
  }

  template <class T>
  T* Pile(const std::string& name, engine::Vec2 at) {
    engine::Node* n = scene->CreateNode(name, board);
    n->Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, {100, 147});
    return n->AddComponent<T>();
  }

  engine::Node* PileNode(const std::string& name) const { return scene->Find(name); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) scene->Frame(kStep);
  }
  // Runs frames until nothing hangs in the undo holder and a few more, so
  // landings, zone refreshes and the end-of-move report are through.
  void Settle() {
    for (int i = 0; i < 240 && holder->childCount() > 0; ++i) Frame();
    Frame(40);
  }

  // A card by id (0..51, clubs, diamonds, hearts, spades from Ace to King)
  // put on a pile, resting there as after a landing.
  Card* Put(const std::string& pile, int id, bool faceUp = true) {
    engine::Node* p = PileNode(pile);
    Card* c = Card::CreateCardNode(p);
    c->SetIdentity(id);
    Frame();  // the card starts and resets itself face down
    c->set_isReversed(!faceUp);
    c->RefreshLockState();
    c->SetLastGoodParametres();
    if (auto* l = p->GetComponent<CardLayout>()) {
      l->count = -1;  // lay the column out again with the card's face as set
      l->Update();
    }
    if (p->GetComponent<Waste>()) waste->RefreshPos();
    return c;
  }

  static int Id(int suit, int value) { return suit * 13 + value - 1; }
  enum Suit { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

  // The player lifts card (with the cards on it), lets go over pile, and
  // the flight ends.
  void DragTo(Card* card, engine::Node* pile) {
    card->OnBeginDrag(true, card->node()->position().xy());
    Frame();
    // Without a pile the card is let go over empty table.
    card->OnDrag(pile ? pile->position().xy() : engine::Vec2{600, 100});
    if (pile)
      if (auto* zone = pile->GetComponent<DropZone>()) zone->OnPointerDrop(card->node());
    card->OnEndDrag();
    Settle();
  }

  void Tap(Card* card) {
    card->OnPointerClick();
    Settle();
  }
};
