/*
 * Judges cards dropped on a foundation and rewards those it accepts. OnDrop checks the rules,
 * books score and move, then sets the return point through the base class; a refused card keeps
 * the return point it had. AssignNewChild runs later, when the card is attached, and adds sound
 * and effect.
 */
#include "board/foundation.h"

#include "assist/sound_manager.h"
#include "board/board_links.h"
#include "board/card.h"
#include "board/match_statistics.h"
#include "board/rendering_manager.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using engine::Node;

namespace {
// Accepts exactly "T0" to "T6"; a name such as "T7" or "T10" is no column.
bool IsColumnName(const std::string& n) { return n.size() == 2 && n[0] == 'T' && n[1] >= '0' && n[1] <= '6'; }
}  // namespace

void Foundation::OnPointerDrop(Node* dragged) {
  Card* card = dragged ? dragged->GetComponent<Card>() : nullptr;
  // Extra targets go before the rules run, on every pile that listens. A null card is still passed
  // on, and OnDrop logs it.
  if (auto* s = scene()) s->SendToAll("DeactivateExtraZone");
  OnDrop(card);
}

void Foundation::OnDrop(Card* card) {
  if (!card) {
    engine::Log::Error("There is no Card component in dropped object");
    return;
  }
  // The rank rules look only at the dropped card itself, so IsSingleCard is needed as well to
  // refuse a card that carries others.
  bool legal = CardCount() == 0 ? TryPutDroppedCardOnEmptyStack(card) : TryPutDroppedCardOnLastCard(card);
  if (!legal || !card->IsSingleCard()) return;

  if (MatchStatistics::instance) {
    MatchStatistics* stats = MatchStatistics::instance;
    stats->AddScore(CalculatePoints(card));
    stats->set_vegasScore(stats->vegasScore() + 5);
    stats->CountMove();
  }
  DropZone::OnDrop(card);

  Node* from = card->lastGoodParametres.lastParent.get();
  std::string fromName = from ? from->name() : "";
  // Both names record the same move type. A card from any other place, such as another foundation,
  // leaves the last move as it was.
  if (fromName == "Waste" || fromName == "Stock") BoardLinks::SetLastMove(Enums::MoveType::WasteToFoundation);
  else if (IsColumnName(fromName)) BoardLinks::SetLastMove(Enums::MoveType::TableauToFoundation);
}

// Example: on a 5 of color 2 only the 6 of color 2 fits.
bool Foundation::TryPutDroppedCardOnLastCard(const Card* card) const {
  const Card* top = TopCard();
  if (!card || !top) return false;
  return card->cardColor == top->cardColor && card->cardValue == top->cardValue + 1;
}

bool Foundation::TryPutDroppedCardOnEmptyStack(const Card* card) const { return card && card->cardValue == 1; }

// Reads previousParent, while the move type above comes from lastGoodParametres. An unset parent
// earns nothing.
int Foundation::CalculatePoints(const Card* card) const {
  Node* from = card->previousParent.get();
  if (!from) return 0;
  if (from->GetComponent<Waste>()) return 10;
  if (from->GetComponent<Tableau>()) return 15;
  return 0;
}

// The card is attached in every case; only sound and effect are held back, during hints and for
// cards that came from a foundation.
void Foundation::AssignNewChild(Node* child) {
  DropZone::AssignNewChild(child);
  Card* card = child ? child->GetComponent<Card>() : nullptr;
  if (!card || BoardLinks::HintShowing()) return;
  Node* from = card->lastGoodParametres.lastParent.get();
  if (from && from->GetComponent<Foundation>()) return;
  if (SoundManager::instance) SoundManager::instance->PlayCollectCardSound();
  CheckEffect(child);
}

void Foundation::CheckEffect(Node* child) {
  float now = static_cast<float>(scene()->time().time());
  Enums::GameState state = BoardLinks::GameState();
  bool inPlay = state == Enums::GameState::Playing || state == Enums::GameState::AutoComplete ||
                state == Enums::GameState::Finish;
  // The time is stored only when an effect is shown, so skipped cards do not prolong the wait.
  // With the default cooldown, after an effect at 10.0 s a card at 10.3 s shows none and one at
  // 10.5 s does.
  if (now - lastCallTime >= cooldown && inPlay) {
    ShowEffect(child);
    lastCallTime = now;
  }
}

void Foundation::ShowEffect(Node* child) {
  // The effect is made on the card, then moved to the full-screen layer so
  // it draws above the board and stays where it was made.
  Card* card = child->GetComponent<Card>();
  Node* effect = RenderingManager::AddCardEffect(child, card ? card->cardColor : 0);
  Node* full = scene()->Find("FullScreen");
  effect->SetParent(full ? full : scene()->root(), true);
  // The effect node has nothing to play until the effects layer exists, so
  // it goes again at the end of the frame instead of piling up.
  effect->Destroy();
  ++effectsShown;
}

// Counts all children, not just cards, so the answer holds only while no helper is attached to the
// pile.
bool Foundation::CheckIsFoundationComplete() const { return node()->childCount() == 13; }
