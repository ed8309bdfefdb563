// Read-only board queries, the board lock and the end-of-move evaluation.
#include "assist/autocomplete.h"
#include "board/card.h"
#include "board/foundation.h"
#include "board/match_statistics.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/scene.h"
#include "game/board_manager.h"
#include "screens/ui_manager.h"

std::vector<Card*> BoardManager::CardsOf(const engine::Node* pile) {
  std::vector<Card*> out;
  // A null pile gives an empty list. Children without a Card component are skipped, so a position
  // in the result can differ from the child index.
  if (!pile) return out;
  for (auto& child : pile->children())
    if (Card* c = child->GetComponent<Card>()) out.push_back(c);
  return out;
}

namespace {
Card* TopOf(const engine::Node* pile) {
  std::vector<Card*> cards = BoardManager::CardsOf(pile);
  return cards.empty() ? nullptr : cards.back();
}
}  // namespace

std::vector<std::vector<Card*>> BoardManager::GetTableaus() const {
  std::vector<std::vector<Card*>> out;
  for (Tableau* t : tableaus) out.push_back(CardsOf(t->node()));
  return out;
}

std::vector<Card*> BoardManager::GetTopTableaus() const {
  std::vector<Card*> out;
  // An empty column adds a null, which keeps index i on column i; callers must test each entry.
  // GetTopFoundations works the same way, while GetFoundationCards leaves the gaps out.
  for (Tableau* t : tableaus) out.push_back(TopOf(t->node()));
  return out;
}

std::vector<Card*> BoardManager::GetTopFoundations() const {
  std::vector<Card*> out;
  for (Foundation* f : foundations) out.push_back(TopOf(f->node()));
  return out;
}

std::vector<Card*> BoardManager::GetFoundationCards(std::vector<Foundation*>& emptyFoundation) const {
  std::vector<Card*> out;
  // Cleared first so that a caller can reuse its vector. Each foundation then ends up either in
  // the result, through its top card, or in this list.
  emptyFoundation.clear();
  for (Foundation* f : foundations) {
    if (Card* top = TopOf(f->node())) out.push_back(top);
    else emptyFoundation.push_back(f);
  }
  return out;
}

std::vector<Card*> BoardManager::GetTableausCards(bool onlyReversed) const {
  std::vector<Card*> out;
  for (Tableau* t : tableaus)
    for (Card* c : CardsOf(t->node()))
      if (!onlyReversed || c->isReversed()) out.push_back(c);
  return out;
}

Card* BoardManager::GetWaste() const { return waste ? TopOf(waste->node()) : nullptr; }
std::vector<Card*> BoardManager::GetWastes() const { return waste ? CardsOf(waste->node()) : std::vector<Card*>{}; }
std::vector<Card*> BoardManager::GetStocks() const { return stock ? CardsOf(stock->node()) : std::vector<Card*>{}; }

std::vector<Card*> BoardManager::GetDecks() const {
  std::vector<Card*> out = GetStocks();
  std::vector<Card*> w = GetWastes();
  // The waste is added from its top card down: stock A, B and waste C, D with D on top give A, B,
  // D, C.
  out.insert(out.end(), w.rbegin(), w.rend());
  return out;
}

engine::Node* BoardManager::GetTableauTransform(int i) const {
  return i >= 0 && i < static_cast<int>(tableaus.size()) ? tableaus[static_cast<std::size_t>(i)]->node() : nullptr;
}
engine::Node* BoardManager::GetFoundationTransform(int i) const {
  return i >= 0 && i < static_cast<int>(foundations.size()) ? foundations[static_cast<std::size_t>(i)]->node() : nullptr;
}
engine::Node* BoardManager::GetStockTransform() const { return stock ? stock->node() : nullptr; }
engine::Node* BoardManager::GetWasteTransform() const { return waste ? waste->node() : nullptr; }

float BoardManager::GetCardAreaLength(const std::string& name) const {
  engine::Node* first = GetTableauTransform(0);
  if (!first) return 0;
  float rowTop = first->position().y + first->size().y * first->pivot().y;
  engine::Node* bottom = nullptr;
  engine::Node* shuffle = shuffleButton.get();
  // For T6 a visible shuffle button is the lower limit; otherwise the bottom menu is.
  if (name == "T6" && shuffle && shuffle->activeInHierarchy()) bottom = shuffle;
  else if (UIManager::instance)
    if (engine::Node* ui = UIManager::instance->FindNode("BottomUI", false)) bottom = ui->Find("BottomMenu");
  // Zero means that the length could not be measured, here because no lower limit was found.
  if (!bottom) return 0;
  float bottomTop = bottom->position().y + bottom->size().y * (1 - bottom->pivot().y);
  return (rowTop - bottomTop) / scene()->scaleFactor();
}

void BoardManager::LockBoard() {
  // The lock is this one flag and not a counter, so locks do not nest: a single UnlockBoard ends
  // however many LockBoard calls came before it.
  if (auto* g = boardInput.get()) g->blocksRaycasts = false;
}

void BoardManager::UnlockBoard() {
  if (auto* g = boardInput.get()) g->blocksRaycasts = true;
}

bool BoardManager::IsLockBoard() const {
  auto* g = boardInput.get();
  // Without a canvas group the board counts as unlocked, in line with LockBoard having no effect
  // then.
  return g && !g->blocksRaycasts;
}

void BoardManager::LockBoardForOneFrame() {
  LockBoard();
  // The delay is the fixed time step, not the length of the frame being drawn.
  Invoke("UnlockBoard", scene()->time().fixedDeltaTime());
}

bool BoardManager::InAnimation() const { return stock && stock->inAnimation; }

bool BoardManager::IsCardAnimation() const { return HolderIsBusy(0); }

bool BoardManager::HolderIsBusy(int limit) const {
  engine::Node* holder = undoHolder.get();
  // The comparison is strict, so a limit of 0 makes a single child count as busy. A missing holder
  // counts as idle.
  return holder && holder->childCount() > limit;
}

bool BoardManager::CheckGameState() {
  // A win returns true, which makes PlayerDone stop. Becoming ready for auto-complete returns
  // false, so that move still goes on to the save step.
  if (CheckIfGameComplete()) {
    FinishGame();
    return true;
  }
  if (CheckIfGameCanBeAutocomplete()) gameState = Enums::GameState::AutoComplete;
  return false;
}

bool BoardManager::CheckIfGameComplete() const {
  // Without this test the loop would have nothing to check and a board with no foundations would
  // count as won.
  if (foundations.empty()) return false;
  for (Foundation* f : foundations)
    if (!f->CheckIsFoundationComplete()) return false;
  return true;
}

bool BoardManager::CheckIfGameCanBeAutocomplete() {
  // Once the state is AutoComplete, later moves leave here and the button keeps its state.
  if (gameState != Enums::GameState::Playing) return false;
  for (Tableau* t : tableaus)
    if (!t->CheckIfTableauHasAllCardExposed()) {
      Autocomplete::SetButtonState(false);
      return false;
    }
  int mode = MatchStatistics::instance ? MatchStatistics::instance->mode : -1;
  // In draw three a card can be buried under others in the stock or waste, so at most one may be
  // left there. In the other modes the exposed columns are enough.
  if (mode == -3 && GetStocks().size() + GetWastes().size() > 1) {
    Autocomplete::SetButtonState(false);
    return false;
  }
  Autocomplete::SetButtonState(true);
  return true;
}

void BoardManager::FinishGame() {
  // A repeated call leaves at once, so the clock is stopped a single time. The Finish state also
  // makes PlayerDone ignore later calls.
  if (gameState == Enums::GameState::Finish) return;
  gameState = Enums::GameState::Finish;
  if (MatchStatistics::instance) MatchStatistics::instance->StopTime();
  Autocomplete::SetButtonState(false);
}
