// The card pool, loading a deal and dealing it.
#include <algorithm>
#include <set>

#include "assist/save_manager.h"
#include "assist/sound_manager.h"
#include "board/card.h"
#include "board/match_statistics.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/theme_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/util/random.h"
#include "game/animation_queue_controller.h"
#include "game/board_manager.h"
#include "game/level_manager.h"
#include "game/local_settings.h"
#include "game/tween/tween_animator.h"
#include "platform/android_turbo.h"
#include "screens/ui_manager.h"

namespace {
float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }
}  // namespace

void BoardManager::PrepareObjectsPool() {
  cardsPool.clear();
  for (int i = 0; i < 52; ++i) {
    Card* card = Card::CreateCardNode(node());
    card->SetIdentity(i);
    cardsPool.push_back(card);
  }
  BackCardsToInitialState();
  ThemeManager::RefreshFront();
}

Card* BoardManager::GetCardByID(int cardID) const {
  if (cardID < 0 || cardID >= static_cast<int>(cardsPool.size())) return nullptr;
  // Searches by id because LoadLevel puts the pool in dealing order, after which an index is no
  // longer an id.
  for (Card* c : cardsPool)
    if (c->cardID == cardID) return c;
  return nullptr;
}

Card* BoardManager::GetCardByColorAndVaule(int color, int value) const {
  for (Card* c : cardsPool)
    if (c->cardColor == color && c->cardValue == value) return c;
  return nullptr;
}

void BoardManager::LoadLevel() {
  int count = LocalSettings::NewGameCount() + 1;
  LocalSettings::SetNewGameCount(count);
  int mode = MatchStatistics::instance ? MatchStatistics::instance->mode : -1;
  engine::Log::Info("LoadLevel:" + std::to_string(mode));

  std::string folder, file;
  bool guided = false;
  if (mode >= 1) {
    folder = "daily_simple";
    // Folds the day of the year into file numbers 1 to 200: day 1 gives 2, day 200 gives 1 and day
    // 365 gives 166.
    file = "daily_simple_" + std::to_string(mode % 200 + 1);
  } else if (count > 5 || mode == -3) {
    if (isWinnable && mode == -3) {
      folder = "deal_three";
      // The upper bound is excluded, so this draws 1 to 750.
      file = "game_3_" + std::to_string(engine::Random::Range(1, 751));
    } else if (isWinnable) {
      // The simple deals lie in two number ranges, 1 to 56 and 101 to 116. The coin picks the
      // range with equal chance, so a given file of the smaller range comes up more often.
      int b = engine::Random::Range(1, 57);
      int c = engine::Random::Range(101, 117);
      int coin = engine::Random::Range(0, 2);
      folder = "deal_simple";
      file = "game_1_" + std::to_string(coin == 0 ? b : c);
    } else if (mode == -3) {
      folder = "daily_difficult";
      file = "daily_difficult_" + std::to_string(engine::Random::Range(1, 200));
    } else {
      folder = "deal_one";
      file = "game_1_" + std::to_string(engine::Random::Range(1, 1428));
    }
  } else {
    folder = "deal_simple";
    // Counts 1 to 5 give game_1_53 to game_1_57, a fixed series before the random choice begins.
    // Draw three and daily challenges do not use it.
    file = "game_1_" + std::to_string(count + 52);
    guided = true;
  }

  lastDealFolder = folder;
  lastDealFile = file;
  auto codes = LevelManager::Load(folder, file);
  if (guided && codes) AndroidTurbo::FireBaseRecord("e_guide_game_" + std::to_string(count));
  AndroidTurbo::FireBaseRecord(isWinnable ? "e_new_game_winnable" : "e_new_game_random");
  if (mode >= 0) AndroidTurbo::FireBaseRecord("e_new_game_challenge");
  else if (mode == -3) AndroidTurbo::FireBaseRecord("e_new_game_threecard");

  // A deal must name each of the 52 cards exactly once; anything else would
  // deal a broken board, so it is treated like a missing file.
  std::vector<int> ids;
  auto usable = [&ids](const std::optional<std::vector<std::string>>& list, const std::string& name) {
    if (!list || list->empty()) return false;
    // 52 entries with 52 distinct values rule out duplicates. On success ids holds the deal in
    // order, which the code after the checks relies on.
    if (LevelManager::ToCardIds(*list, ids) && ids.size() == 52 && std::set<int>(ids.begin(), ids.end()).size() == 52)
      return true;
    engine::Log::Error("Deal file " + name + " does not list the 52 cards once each; using the fallback deal");
    return false;
  };
  if (!usable(codes, file)) {
    lastDealFolder = "deal_simple";
    lastDealFile = "game_1_1";
    codes = LevelManager::Load("deal_simple", "game_1_1");
    if (!usable(codes, "game_1_1")) {
      engine::Log::Error("The fallback deal game_1_1 is unusable; dealing the cards in their natural order");
      // The failed check may have left some ids behind.
      ids.clear();
      for (int i = 0; i < 52; ++i) ids.push_back(i);
    }
  }

  std::vector<Card*> order;
  for (int id : ids)
    for (Card* c : cardsPool)
      if (c->cardID == id) {
        order.push_back(c);
        break;
      }
  // The pool itself is put in dealing order. If some card was not found the old order stays, so
  // the pool cannot lose a card.
  if (order.size() == cardsPool.size()) cardsPool = order;
  BackCardsToInitialState();
  if (SaveManager::instance) SaveManager::instance->SetGameCardsSet(cardsPool);
}

void BoardManager::BackCardsToInitialState() {
  if (!stock) return;
  engine::Node* s = stock->node();
  for (Card* card : cardsPool) {
    engine::Node* n = card->node();
    n->SetParent(s, true);
    n->set_anchoredPosition({0, 0});
    n->set_localScale({1, 1, 1});
    // Moving each card to the end in turn leaves the stock's children in pool order, with the last
    // card of the pool on top.
    n->SetAsLastSibling();
  }
}

void BoardManager::ExileCards() {
  UIManager* ui = UIManager::instance;
  engine::Node* screen = ui ? ui->panel->FindDescendant("GameScreen") : scene()->Find("GameScreen");
  if (!screen) return;
  for (Card* card : cardsPool) card->node()->SetParent(screen, true);
}

engine::Routine BoardManager::DealCards() {
  // The board stays locked until Resume, which CardDealt schedules.
  LockBoard();
  if (SoundManager::instance) SoundManager::instance->PlayDealCardSound();
  if (SaveManager::instance) SaveManager::instance->ClearSaveList();
  // From here AddActionToQueue holds board actions back, until CardDealt sets the status to none.
  if (animationQueueController) animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
  co_await engine::WaitSeconds(0.1f);

  if (TweenAnimator::instance) TweenAnimator::instance->animationMethod = Enums::LerpType::coserp;
  engine::Log::Info("DealCards: 1");
  if (!stock || tableaus.size() < 7) co_return;
  engine::Node* stockNode = stock->node();
  // The speed is chosen so that a flight to the first column takes 0.2 / 1.5, about 0.13 seconds.
  // Cards for the other columns fly at the same speed, so farther ones take longer.
  float speed = Distance(stockNode->position(), tableaus[0]->node()->position()) / 0.2f * 1.5f;
  // With the stock and the first column at the same place the speed would be zero, and the
  // division below would fail.
  if (speed <= 0) speed = 1;
  std::size_t index = 0;
  for (int i = 0; i < 7; ++i) {
    engine::Node* column = tableaus[static_cast<std::size_t>(i)]->node();
    float t = Distance(stockNode->position(), column->position()) / speed;
    for (int j = 0; j <= i; ++j) {
      if (index >= cardsPool.size()) break;
      Card* card = cardsPool[index];
      card->node()->SetParent(stockNode->parent(), true);
      // Each card rests 30 units below the one before it, so the seventh card of the last column
      // lies at -180.
      card->SetReturnPoint(column, {0, -30.f * static_cast<float>(j), 0});
      card->MoveCard(t);
      ++index;
      // 1 + 2 + ... + 7 = 28, so this is the last card dealt. CardDealt starts the half second to
      // Resume while this routine goes on: by the waits below, the last top card is turned about
      // 0.48 seconds later. Longer waits would unlock the board before the turning is done.
      if (index == 28) CardDealt();
      else co_await engine::WaitSeconds(0.0084f);
    }
    co_await engine::WaitSeconds(0.0166f);
  }
  co_await engine::WaitSeconds(0.0666f);
  if (SoundManager::instance) SoundManager::instance->PlayDealOpenSound();
  for (int i = 0; i < 7; ++i) {
    // The column's top card is the one dealt last to it; it may still be landing.
    std::size_t top = static_cast<std::size_t>(i * (i + 1) / 2 + i);
    // Column i starts at pool index i * (i + 1) / 2 and its top card lies i further on: column 2
    // gives 3 + 2 = 5, column 6 gives 21 + 6 = 27.
    if (top < cardsPool.size()) cardsPool[top]->PerspectiveCard(0);
    co_await engine::WaitSeconds(0.0666f);
  }
}

void BoardManager::CardDealt() {
  if (animationQueueController) animationQueueController->SetAnimationStatus(AnimationStatus::none);
  // Cleared a second time so that nothing recorded during the deal can be undone as if it were a
  // move.
  if (SaveManager::instance) SaveManager::instance->ClearSaveList();
  Invoke("Resume", 0.5f);
}
