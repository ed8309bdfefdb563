/*
 * Takes a new-game request to a dealt, playable board and handles the end of each move. The mode
 * methods set the flags and the mode, then PrepareGame resets the board, after an advert if one is
 * due. StartGame loads the deal and returns the cards to the stock, and a delayed DealGame starts
 * the dealing routine. Delayed steps are called by name, so each needs its handler from the
 * constructor. gameState marks the phase, and PlayerDone does nothing outside Playing and
 * AutoComplete.
 */
#include "game/board_manager.h"

#include <algorithm>

#include "assist/autocomplete.h"
#include "assist/save_manager.h"
#include "assist/stats_manager.h"
#include "board/autofit_card.h"
#include "board/card.h"
#include "board/foundation.h"
#include "board/match_statistics.h"
#include "board/rendering_manager.h"
#include "board/theme_manager.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/text.h"
#include "engine/util/clock.h"
#include "game/animation_queue_controller.h"
#include "assist/daily_challenge_mark.h"
#include "game/local_settings.h"
#include "platform/android_turbo.h"
#include "screens/ui_manager.h"

BoardManager* BoardManager::instance = nullptr;

BoardManager::BoardManager() {
  // Operations reached by delayed calls and by the new-game broadcast.
  OnMessage("ResetState", [this] { ResetState(); });
  OnMessage("DealGame", [this] { DealGame(); });
  OnMessage("Resume", [this] { Resume(); });
  OnMessage("Tutorial", [this] { Tutorial(); });
  OnMessage("CacheGame", [this] { CacheGame(); });
  OnMessage("UnlockBoard", [this] { UnlockBoard(); });
  OnMessage("LoadBannerAd", [this] { LoadBannerAd(); });
  OnMessage("LoadFullAd", [this] { LoadFullAd(); });
}

void BoardManager::Awake() {
  instance = this;
  FindBoard();
}

void BoardManager::OnDestroy() {
  // The test keeps a board that is destroyed late from clearing the pointer of a newer board that
  // has already awoken.
  if (instance == this) instance = nullptr;
}

void BoardManager::FindBoard() {
  engine::Node* root = scene()->root();
  std::vector<Tableau*> ts;
  root->GetComponentsInChildren<Tableau>(ts, true);
  // Sorted by node name so that an index means the same column whatever the order in the tree;
  // dealing gives the column at index i its i + 1 cards.
  std::sort(ts.begin(), ts.end(), [](Tableau* a, Tableau* b) { return a->node()->name() < b->node()->name(); });
  tableaus = ts;
  std::vector<Foundation*> fs;
  root->GetComponentsInChildren<Foundation>(fs, true);
  std::sort(fs.begin(), fs.end(), [](Foundation* a, Foundation* b) { return a->node()->name() < b->node()->name(); });
  foundations = fs;
  animationQueueController = node()->GetComponent<AnimationQueueController>();
  stock = root->GetComponentInChildren<Stock>(true);
  waste = root->GetComponentInChildren<Waste>(true);
  undoHolder = scene()->FindWithTag("UndoHolder");
  if (engine::Node* board = scene()->Find("GameBoard")) boardInput = board->GetComponent<engine::CanvasGroup>();
  // An incomplete board is logged and start-up goes on, so code that uses the stock, the waste or
  // the columns has to test for them first.
  if (tableaus.size() != 7 || foundations.size() != 4 || !stock || !waste || !undoHolder || !animationQueueController)
    engine::Log::Error("BoardManager: the board is incomplete (tableaus " + std::to_string(tableaus.size()) +
                       ", foundations " + std::to_string(foundations.size()) + ")");
}

void BoardManager::Start() {
  engine::Log::Info("BoardManager Start");
  LocalSettings::InitFirst();
  SyncLeftHand();
  ThemeManager::RefreshWall();
  ThemeManager::RefreshCardLayout();
  RenderingManager::InitMaterial();
  // The cards do not exist before this call, so PrepareObjectsPool refreshes their fronts itself
  // once it has made them.
  PrepareObjectsPool();
}

void BoardManager::SyncLeftHand() {
  UIManager* ui = UIManager::instance;
  engine::Node* board = ui ? ui->FindNode("GameBoard", false) : nullptr;
  engine::Node* screen = board ? board->Find("GameScreen") : nullptr;
  if (screen) {
    // Filling a grid from the right mirrors it for left-handed play without reordering its
    // children.
    auto corner = LocalSettings::IsLeftHand() ? engine::GridLayoutGroup::Corner::UpperRight
                                              : engine::GridLayoutGroup::Corner::UpperLeft;
    for (const char* name : {"GridTop", "Tableau"})
      if (engine::Node* n = screen->Find(name))
        if (auto* grid = n->GetComponent<engine::GridLayoutGroup>()) grid->startCorner = corner;
  }
  if (waste) waste->RefreshChildren();
}

// ---- New games ----------------------------------------------------------------

void BoardManager::FristGame() {
  if (LocalSettings::IsNewPlayer()) {
    WinnableGame();
    Invoke("Tutorial", 1.2f);
    return;
  }
  if (SaveManager::instance) {
    // The save manager needs the card pool before it loads. A game that loads skips NewGame, so no
    // deal is chosen and the new-game count does not rise.
    SaveManager::instance->SetGameCardsSet(cardsPool);
    if (SaveManager::instance->LoadLocalGame()) {
      Resume();
      return;
    }
  }
  isReplay = false;
  NewGame();
}

void BoardManager::Tutorial() {
  engine::Log::Info("Tutorial");
  ShowShadowView("HelpScreen");
  AndroidTurbo::FireBaseRecord("e_guide_help_show");
}

void BoardManager::NewGame() {
  engine::Node* badge = dailyMark.get();
  // A visible daily badge means a challenge is being played, so the next one follows. Otherwise
  // isWinnable, kept from the last game, selects the kind of deal.
  if (badge && badge->activeSelf()) NextChallenge();
  else if (isWinnable) WinnableGame();
  else RandomGame();
}

void BoardManager::WinnableGame() {
  isReplay = false;
  isWinnable = true;
  // The mode is -3 for draw three, -1 for draw one and a positive day of the year for a daily
  // challenge.
  SetGameMode(LocalSettings::IsDraw3() ? -3 : -1);
  PrepareGame();
}

void BoardManager::RandomGame() {
  isReplay = false;
  isWinnable = false;
  SetGameMode(LocalSettings::IsDraw3() ? -3 : -1);
  PrepareGame();
}

void BoardManager::DailyChallenge() {
  isReplay = false;
  isWinnable = false;
  SetGameMode(challengeIndex);
  PrepareGame();
}

void BoardManager::NextChallenge() {
  isReplay = false;
  isWinnable = false;
  challengeIndex = DailyChallengeMark::GetNextChallenge(challengeIndex);
  SetGameMode(challengeIndex);
  PrepareGame();
}

void BoardManager::Replay() {
  // Makes StartGame skip LoadLevel, so cardsPool keeps its order and the same deal comes out
  // again.
  isReplay = true;
  if (SaveManager::instance) SaveManager::instance->RemoveLocalGame();
  PrepareGame();
  AndroidTurbo::FireBaseRecord("e_pause_click_replay");
}

void BoardManager::PrepareGame() {
  engine::Log::Info("PrepareGame");
  // Once a new game has been asked for, the abandoned one must not be offered for resuming at the
  // next start.
  if (SaveManager::instance) SaveManager::instance->RemoveLocalGame();
  isDeadShowed = false;
  if (engine::Node* b = shuffleButton.get()) b->SetActive(false);
  // While this is None, PlayerDone schedules no save, so a board without a move on it is not
  // stored by that path.
  if (SaveManager::instance) SaveManager::instance->lastMove = Enums::MoveType::None;
  gameState = Enums::GameState::Prepare;
  Autocomplete::SetButtonState(false);
  if (skipOnceAD) {
    skipOnceAD = false;
    ResetOther();
  } else {
    // The reset is passed as the completion so that the old board stays until the advert is over.
    // With no advert due, PlayFullAD runs it before returning.
    PlayFullAD([this] { ResetOther(); });
  }
  int count = LocalSettings::NewGameCount();
  engine::Log::Info("PrepareGame: " + std::to_string(count));
  if (count > 1) CheckAdPermission();
  LoadBannerAdDelay(3);
  LoadFullAdDelay(5);
}

void BoardManager::ResetOther() {
  engine::Log::Info("ResetOther");
  // Without a UI manager there is nobody to send the new-game broadcast, so ResetState is called
  // directly.
  if (UIManager::instance) UIManager::instance->ResetGameState();
  else ResetState();
  if (animationQueueController) animationQueueController->ResetState();
}

void BoardManager::ResetState() { StartGame(); }

void BoardManager::StartGame() {
  gameState = Enums::GameState::None;
  // LoadLevel raises the new-game count itself; a replay skips it and has to count here.
  if (isReplay) LocalSettings::SetNewGameCount(LocalSettings::NewGameCount() + 1);
  else LoadLevel();
  BackCardsToInitialState();
  Invoke("DealGame", scene()->time().fixedDeltaTime());
}

void BoardManager::DealGame() {
  // A deal still in progress is stopped first, or two routines would move the same cards.
  dealRoutine.Stop();
  gameState = Enums::GameState::DealCards;
  dealRoutine = StartRoutine(DealCards());
}

void BoardManager::Resume() {
  gameState = Enums::GameState::Playing;
  // Both a finished deal and a loaded game end up here. Setting the stored mode again brings the
  // daily badge in line with it, which matters after loading.
  if (MatchStatistics::instance) SetGameMode(MatchStatistics::instance->mode);
  if (engine::Node* b = shuffleButton.get()) b->SetActive(false);
  if (stock) stock->RefreshStockState();
  if (waste) waste->RefreshChildren();
  UnlockBoard();
  bool hasWon = StatsManager::GameWon(1) > 0 || StatsManager::GameWon(3) > 0;
  // Asks for a rating after a win in either draw mode and from the third counted game on. The flag
  // is set when the view is requested, not when the player answers, so the question does not come
  // back.
  if (hasWon && !LocalSettings::IsRated() && LocalSettings::NewGameCount() >= 3) {
    ShowShadowView("RateUs");
    LocalSettings::SetIsRated(true);
  }
}

void BoardManager::SetGameMode(int mode) {
  engine::Log::Info("SetGameMode:" + std::to_string(mode));
  if (MatchStatistics::instance) MatchStatistics::instance->mode = mode;
  if (engine::Node* badge = dailyMark.get()) {
    badge->SetActive(mode > 0);
    if (mode > 0)
      if (engine::Node* label = badge->FindDescendant("Text"))
        if (auto* text = label->GetComponent<engine::Text>())
          text->text = ChallengeDateText(mode, engine::Clock::Now().year);
  }
  if (mode == -3) LocalSettings::SetIsShow3(true);
}

std::string BoardManager::ChallengeDateText(int dayOfYear, int year) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Takes whole months off the day number until the rest fits. Day 60 of 2023 leaves 29 after
  // January and 1 after February, giving 3/1/2023; in 2024 the 29 fits into February, giving
  // 2/29/2024. The number must lie within the year, since December takes whatever is left.
  int day = dayOfYear, month = 0;
  while (month < 11) {
    int len = kDays[month] + (month == 1 && leap ? 1 : 0);
    if (day <= len) break;
    day -= len;
    ++month;
  }
  // The device's default full date-and-time form; midnight of that day.
  return std::to_string(month + 1) + "/" + std::to_string(day) + "/" + std::to_string(year) + " 12:00:00 AM";
}

void BoardManager::PlayerDone() {
  if (gameState != Enums::GameState::Playing && gameState != Enums::GameState::AutoComplete) return;
  // The win check comes first because a finished game needs neither its clock started nor a save.
  // It may also switch gameState to AutoComplete, which the clock test below then sees.
  if (CheckGameState()) return;
  if (SaveManager::instance && (SaveManager::instance->isUndoing || SaveManager::instance->UndoQueuing())) return;
  if (gameState != Enums::GameState::AutoComplete && MatchStatistics::instance) MatchStatistics::instance->StartTime();
  if (SaveManager::instance && SaveManager::instance->lastMove != Enums::MoveType::None) {
    bool collected = AutofitCard::instance && AutofitCard::instance->QuickCollect();
    if (!collected) {
      // Dropping the pending save first makes a quick run of moves end in one save, half a second
      // after the last of them.
      CancelInvoke("CacheGame");
      Invoke("CacheGame", 0.5f);
    }
  }
}

void BoardManager::CacheGame() {
  if (SaveManager::instance) SaveManager::instance->SaveLocalGame();
}
