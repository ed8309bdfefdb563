/*
 * Sends a card to the zone that HintManager picks, by going through the same begin, drop and end
 * calls as a drag. Taps enter at TryAutoFitCard; collecting takes its card from GetAutoCollectCard
 * and then follows the same path.
 */
#include "board/autofit_card.h"

#include "assist/hint_manager.h"
#include "board/board_links.h"
#include "board/card.h"
#include "board/drop_zone.h"
#include "board/foundation.h"
#include "board/tableau.h"

AutofitCard* AutofitCard::instance = nullptr;

void AutofitCard::Awake() { instance = this; }

void AutofitCard::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// True means that a zone was found and the move was tried; the card may still refuse the drag.
bool AutofitCard::TryAutoFitCard(Card* card) {
  if (!card || !HintManager::instance) return false;
  DropZone* zone = HintManager::instance->GetZoneForCard(card);
  if (!zone) return false;
  StartCardAutoFitAnimation(card, zone);
  return true;
}

void AutofitCard::StartCardAutoFitAnimation(Card* card, DropZone* zone) {
  card->OnBeginDrag(false, {});
  if (!card->canDrag) return;
  if (dynamic_cast<Tableau*>(zone) || dynamic_cast<Foundation*>(zone)) {
    zone->OnDrop(card);
  } else {
    card->OnEndDrag();
    return;
  }
  card->StartAutoFit();
}

// After a move from a foundation to a column, collecting would take that same card straight back.
// With no move made yet, nothing is collected either.
bool AutofitCard::AllowAutoCollect() const {
  Enums::MoveType last = BoardLinks::LastMove();
  return last != Enums::MoveType::None && last != Enums::MoveType::FoundationToTableau;
}

bool AutofitCard::CanQuickCollect() {
  return AllowAutoCollect() && HintManager::instance && HintManager::instance->GetAutoCollectCard();
}

bool AutofitCard::QuickCollect() {
  if (!BoardLinks::QuickPlay() || !CanQuickCollect() || BoardLinks::UndoHolderBusy()) return false;
  AutoFitCardNow();
  return true;
}

void AutofitCard::AutoFitCardNow() {
  if (BoardLinks::IsLockBoard() || !HintManager::instance) return;
  if (Card* card = HintManager::instance->GetAutoCollectCard()) TryAutoFitCard(card);
}

void AutofitCard::AutoFitCardDelayed() {
  // Stopping the pending wait makes repeated calls restart the 0.1 seconds, so only the last one
  // collects.
  delayed_.Stop();
  delayed_ = StartRoutine(DelayedRoutine());
}

engine::Routine AutofitCard::DelayedRoutine() {
  co_await engine::WaitSeconds{0.1f};
  // The manager may have gone during the wait.
  if (!HintManager::instance) co_return;
  if (Card* card = HintManager::instance->GetAutoCollectCard()) TryAutoFitCard(card);
}
