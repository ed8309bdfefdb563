/*
 * Decides whether a dropped card or run may join this column, scores the move and records its
 * kind. OnPointerDrop finds the card and calls OnDrop, which applies the empty-column rule or
 * compares it with the top card. Only a legal drop is scored, counted and passed to
 * DropZone::OnDrop.
 */
#include "board/tableau.h"

#include <vector>

#include "assist/sound_manager.h"
#include "board/board_links.h"
#include "board/card.h"
#include "board/foundation.h"
#include "board/waste.h"
#include "board/match_statistics.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

using engine::Node;

namespace {

// T0 to T6 pass; T7 and T10 do not.
bool IsColumnName(const std::string& n) { return n.size() == 2 && n[0] == 'T' && n[1] >= '0' && n[1] <= '6'; }
bool IsFoundationName(const std::string& n) { return n.size() == 2 && n[0] == 'F' && n[1] >= '0' && n[1] <= '3'; }

}  // namespace

void Tableau::OnPointerDrop(Node* dragged) {
  Card* card = dragged ? dragged->GetComponent<Card>() : nullptr;
  if (auto* s = scene()) s->SendToAll("DeactivateExtraZone");
  OnDrop(card);
}

void Tableau::OnDrop(Card* card) {
  if (!card) {
    engine::Log::Error("There is no Card component in dropped object");
    return;
  }
  engine::Log::Info(std::string("Tableau OnDrop") + (card->IsSingleCard() ? "True" : "False"));
  bool legal = CardCount() == 0 ? TryPutDroppedCardOnEmptyStack(card) : TryPutDroppedCardOnLastCard(card);
  if (!legal) return;

  // Read before DropZone::OnDrop, which may give the card a new resting place; the name later
  // picks the kind of move.
  Node* from = card->lastGoodParametres.lastParent.get();
  std::string fromName = from ? from->name() : "";
  if (fromName != node()->name() && !BoardLinks::HintShowing() && SoundManager::instance)
    SoundManager::instance->PlayDropCardSound(!card->IsSingleCard());

  int points = CalculatePoints(card);
  if (MatchStatistics::instance) {
    MatchStatistics::instance->AddScore(points);
    MatchStatistics::instance->CountMove();
  }
  DropZone::OnDrop(card);

  if (fromName == "Waste") BoardLinks::SetLastMove(Enums::MoveType::WasteToTableau);
  else if (IsColumnName(fromName)) BoardLinks::SetLastMove(Enums::MoveType::TableauToTableau);
  else if (IsFoundationName(fromName)) BoardLinks::SetLastMove(Enums::MoveType::FoundationToTableau);
  else engine::Log::Error("Tableau OnDrop" + card->node()->name() + " " + fromName);
}

bool Tableau::TryPutDroppedCardOnLastCard(const Card* card) const {
  const Card* top = TopCard();
  if (!card || !top) return false;
  // A red 6 goes on a black 7, since 7 == 6 + 1. Only the dragged card is tested, not the cards it
  // carries.
  return !top->CarriesOthers() && card->isRed != top->isRed && top->cardValue == card->cardValue + 1;
}

bool Tableau::TryPutDroppedCardOnEmptyStack(const Card* card) const { return card && card->cardValue == 13; }

// Not a pure query: for a card from a foundation it also lowers vegasScore by 5, so call it once
// per move.
int Tableau::CalculatePoints(const Card* card) const {
  Node* from = card->previousParent.get();
  if (!from) {
    engine::Log::Error("CalculatePoints - Previous parent is empty " + node()->name() + " : " + card->node()->name());
    return 0;
  }
  if (from->GetComponent<Waste>()) return 5;
  if (from->GetComponent<Foundation>()) {
    if (MatchStatistics::instance) MatchStatistics::instance->set_vegasScore(MatchStatistics::instance->vegasScore() - 5);
    return -15;
  }
  return 0;
}

bool Tableau::CheckIfTableauHasAllCardExposed() const {
  std::vector<Card*> cards;
  node()->GetComponentsInChildren<Card>(cards, true);
  for (Card* c : cards)
    if (c->isReversed()) return false;
  // An empty column counts as fully exposed.
  return true;
}
