#pragma once
// The game controller: start-up, game modes and new games, the path from a
// new-game request to a dealt board, the end-of-move hook, the board lock and
// the read-only board queries every other part of the game uses.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "game/enums.h"

class Card;
class Tableau;
class Foundation;
class Stock;
class Waste;
class DropZone;
class AnimationQueueController;

class BoardManager : public engine::Component {
 public:
  static BoardManager* instance;

  Enums::GameState gameState = Enums::GameState::None;
  std::vector<Card*> cardsPool;  // the 52 cards; they live as long as the board
  bool isReplay = false;
  bool isWinnable = true;
  int challengeIndex = 0;
  bool isDeadShowed = false;
  bool skipOnceAD = false;
  bool cmpProcessed = false;
  // The deal file the last new game was dealt from ("deal_simple", "game_1_53").
  std::string lastDealFolder, lastDealFile;

  engine::WeakRef<engine::Node> dailyMark;
  engine::WeakRef<engine::Node> shuffleButton;
  std::vector<Tableau*> tableaus;
  std::vector<Foundation*> foundations;
  Stock* stock = nullptr;
  Waste* waste = nullptr;
  engine::WeakRef<engine::Node> undoHolder;
  engine::WeakRef<engine::CanvasGroup> boardInput;  // the board lock
  AnimationQueueController* animationQueueController = nullptr;
  engine::RoutineHandle dealRoutine;

  BoardManager();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Commands.
  void FristGame();
  void Enter() { FristGame(); }
  void NewGame();
  void WinnableGame();
  void RandomGame();
  void DailyChallenge();
  void NextChallenge();
  void Replay();
  void Resume();
  void SetGameMode(int mode);
  void PrepareGame();
  void ResetOther();
  void ResetState();
  void StartGame();
  void DealGame();
  void Tutorial();
  void PlayerDone();
  void CacheGame();

  // Cards and deck.
  void PrepareObjectsPool();
  Card* GetCardByID(int cardID) const;
  Card* GetCardByColorAndVaule(int color, int value) const;
  void LoadLevel();
  void SyncLeftHand();

  // Dealing.
  engine::Routine DealCards();
  void CardDealt();
  void BackCardsToInitialState();
  void ExileCards();

  // Board lock.
  void LockBoard();
  void UnlockBoard();
  bool IsLockBoard() const;
  void LockBoardForOneFrame();
  bool InAnimation() const;
  bool IsCardAnimation() const;
  bool HolderIsBusy(int limit) const;

  // End-of-move evaluation.
  bool CheckGameState();
  bool CheckIfGameComplete() const;
  bool CheckIfGameCanBeAutocomplete();
  void FinishGame();

  // Views by name (pop-ups and full-screen views) and the board's buttons.
  engine::Node* ShowShadowView(const std::string& name);
  engine::Node* ShowModelView(const std::string& name);
  void OnBack();
  void OnSetting();
  void OnTheme();
  void OnHint();
  void OnPause();
  void OnUndo();

  // Advert pacing.
  bool PlayFullAD(std::function<void()> completion);
  void SkipOnceAD() { skipOnceAD = true; }
  void LoadBannerAdDelay(float seconds) { Invoke("LoadBannerAd", seconds); }
  void LoadFullAdDelay(float seconds) { Invoke("LoadFullAd", seconds); }
  void LoadAdDelay() {
    LoadBannerAdDelay(3);
    LoadFullAdDelay(5);
  }
  void LoadBannerAd();
  void LoadFullAd();
  void CheckAdPermission();
  bool CmpProcessed() const { return cmpProcessed; }

  // Board queries.
  std::vector<std::vector<Card*>> GetTableaus() const;
  std::vector<Card*> GetTopTableaus() const;
  std::vector<Card*> GetTopFoundations() const;
  std::vector<Card*> GetFoundationCards(std::vector<Foundation*>& emptyFoundation) const;
  std::vector<Card*> GetTableausCards(bool onlyReversed) const;
  Card* GetWaste() const;
  std::vector<Card*> GetWastes() const;
  std::vector<Card*> GetStocks() const;
  std::vector<Card*> GetDecks() const;
  engine::Node* GetTableauTransform(int i) const;
  engine::Node* GetFoundationTransform(int i) const;
  engine::Node* GetStockTransform() const;
  engine::Node* GetWasteTransform() const;
  float GetCardAreaLength(const std::string& name) const;

  // The cards lying on a pile node, bottom to top (children that are cards).
  static std::vector<Card*> CardsOf(const engine::Node* pile);
  // Applies the daily badge's date text; separated for tests.
  static std::string ChallengeDateText(int dayOfYear, int year);

 private:
  void FindBoard();
};
