/*
 * Finds where cards can go by searching a snapshot of the piles. PreProcess reads the scene's
 * nodes T0 to T6, F0 to F3, Waste and Stock into the member arrays, and the searches for a
 * destination read only those arrays. GetZoneForCard and GetAutoCollectCard refresh the snapshot
 * first; a direct call to DestToFoundation, DestToTableau or HasFoundationTarget needs a
 * PreProcess after each change of the board.
 */
#include "assist/hint_manager.h"

#include <string>

#include "board/card.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/scene.h"

using engine::Node;

HintManager* HintManager::instance = nullptr;

void HintManager::Awake() { instance = this; }

void HintManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

namespace {

std::vector<Card*> CardsOf(const Node* pile) {
  std::vector<Card*> out;
  if (!pile) return out;
  for (auto& c : pile->children())
    if (Card* card = c->GetComponent<Card>()) out.push_back(card);
  return out;
}

}  // namespace

void HintManager::PreProcess() {
  engine::Scene* s = scene();
  for (int i = 0; i < 7; ++i) {
    Node* n = s->Find("T" + std::to_string(i));
    tableaus[i] = n ? n->GetComponent<Tableau>() : nullptr;
    tableauCards[i] = CardsOf(n);
    topTableauCards[i] = tableauCards[i].empty() ? nullptr : tableauCards[i].back();
  }
  for (int i = 0; i < 4; ++i) {
    Node* n = s->Find("F" + std::to_string(i));
    foundations[i] = n ? n->GetComponent<Foundation>() : nullptr;
    std::vector<Card*> cards = CardsOf(n);
    topFoundationCards[i] = cards.empty() ? nullptr : cards.back();
  }
  std::vector<Card*> waste = CardsOf(s->Find("Waste"));
  wasteCard = waste.empty() ? nullptr : waste.back();
  stockCards = CardsOf(s->Find("Stock"));
  // The waste is added from its last card to its first: a waste of A, B, C is appended as C, B, A.
  stockCards.insert(stockCards.end(), waste.rbegin(), waste.rend());
}

bool HintManager::NextValue(const Card* small, const Card* big) {
  return small && big && small->cardValue + 1 == big->cardValue;
}

bool HintManager::CanMoveToCard(const Card* card, const Card* other) {
  return card && other && card->isRed != other->isRed && NextValue(card, other);
}

bool HintManager::CanMoveToTableau(const Card* card, const Card* top) {
  if (!top) return card && card->cardValue == 13;
  return CanMoveToCard(card, top);
}

Foundation* HintManager::DestToFoundation(const Card* card) const {
  if (!card) return nullptr;
  for (int i = 0; i < 4; ++i) {
    const Card* top = topFoundationCards[i];
    // An ace takes the first empty foundation. Any other card needs a top of its own cardColor one
    // lower, so a 5 goes on a 4.
    if (card->cardValue == 1) {
      if (!top) return foundations[i];
    } else if (top && top->cardColor == card->cardColor && NextValue(top, card)) {
      return foundations[i];
    }
  }
  return nullptr;
}

bool HintManager::HasFoundationTarget(const Card* card) const { return DestToFoundation(card) != nullptr; }

Tableau* HintManager::DestToTableau(const Card* card) const {
  for (int i = 0; i < 7; ++i) {
    const Card* top = topTableauCards[i];
    if (top == card) continue;
    if (CanMoveToTableau(card, top) && (!top || top->IsSingleCard())) return tableaus[i];
  }
  return nullptr;
}

DropZone* HintManager::GetZoneForCard(Card* card) {
  if (!card) return nullptr;
  PreProcess();
  // Only a last card is tried on the foundations, which win over columns; other cards go straight
  // to the column search.
  if (card->IsLastCard())
    if (Foundation* f = DestToFoundation(card)) return f;
  return DestToTableau(card);
}

Card* HintManager::GetAutoCollectCard() {
  PreProcess();
  // Columns are tried from T0 up, so the lowest-numbered match wins. The waste card is not
  // considered.
  for (Card* top : topTableauCards)
    if (top && HasFoundationTarget(top)) return top;
  return nullptr;
}
