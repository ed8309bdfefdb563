/*
 * Moves cards from the stock to the waste and back again. A tap passes the flight and lock checks
 * and reaches GetCard, which sends cards out or, when none is left, calls
 * ReturnCardsFromWasteToStock. Both mark the animation queue busy, and their finish callbacks
 * refresh the stock and cast the next queued animation. inRuturn blocks taps while the waste comes
 * back, whereas inAnimation only holds off that return for a short time.
 */
#include "board/stock.h"

#include <algorithm>
#include <vector>

#include "assist/sound_manager.h"
#include "board/behaviour_settings.h"
#include "board/board_links.h"
#include "board/card.h"
#include "board/match_statistics.h"
#include "board/waste.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/animation_queue_controller.h"

using engine::Node;
using engine::Vec3;

namespace {
void CastNext() {
  if (auto* q = BoardLinks::AnimationQueue()) q->CastNextAnimation();
}
void SetQueueBusy() {
  if (auto* q = BoardLinks::AnimationQueue()) q->SetAnimationStatus(AnimationStatus::inProgress);
}
}  // namespace

// Invoke and CancelInvoke below use these same names, so a name changed here must change there
// too.
Stock::Stock() {
  OnMessage("ResetState", [this] { ResetState(); });
  OnMessage("EndAnimation", [this] { inAnimation = false; });
  OnMessage("CancelLock", [this] { inRuturn = false; });
  OnMessage("FinishReturnWasteAnimation", [this] { FinishReturnWasteAnimation(); });
}

void Stock::Awake() {
  if (!node()->GetComponent<engine::Graphic>()) node()->AddComponent<engine::Image>()->color = engine::Color::Clear();
  if (Node* parent = node()->parent()) stockGraphics = parent->Find("Graphics");
}

void Stock::Start() {
  FindWaste();
  ResetState();
}

Waste* Stock::FindWaste() {
  if (!waste) waste = scene()->root()->GetComponentInChildren<Waste>(true);
  return waste.get();
}

int Stock::CardCount() const {
  int n = 0;
  for (auto& c : node()->children())
    if (c->GetComponent<Card>()) ++n;
  return n;
}

void Stock::OnPointerClick() {
  // Cards still flying from here to the waste do not block another draw;
  // anything else in flight does.
  if (Node* holder = BoardLinks::UndoHolder()) {
    Waste* w = FindWaste();
    for (auto& c : holder->children()) {
      Card* card = c->GetComponent<Card>();
      Node* from = card ? card->lastGoodParametres.lastParent.get() : nullptr;
      if (!card || !from || from->name() != "Stock" || !w || !w->InReceiving(card)) return;
    }
  }
  if (inRuturn) return;
  GetCard(-1);
}

void Stock::StartBusy() {
  inAnimation = true;
  // Restarts the timer, so with quick draws the flag drops kBusyTime after the latest one, not the
  // first.
  CancelInvoke("EndAnimation");
  Invoke("EndAnimation", kBusyTime);
}

void Stock::GetCard(int count) {
  bool draw3 = MatchStatistics::instance && MatchStatistics::instance->mode == -3;
  if (count <= 0) count = draw3 ? 3 : 1;
  int available = CardCount();
  if (available == 0) {
    // Just after the last card was drawn inAnimation is still set, so a tap within those 0.28
    // seconds does not turn the waste back.
    if (!inAnimation) {
      BoardLinks::Save(Enums::ControlType::Normal);
      ReturnCardsFromWasteToStock();
    }
    BoardLinks::SetLastMove(Enums::MoveType::StockToWaste);
    return;
  }
  int k = std::min(count, available);
  Waste* w = FindWaste();
  if (!w) return;

  BoardLinks::Save(Enums::ControlType::Normal);
  if (MatchStatistics::instance) MatchStatistics::instance->CountMove();
  StartBusy();

  float scale = BehaviourSettings::GetScaleFactor();
  float side = BoardLinks::IsLeftHand() ? -1.f : 1.f;
  int inWaste = w->CardCount();
  for (int i = 0; i < k; ++i) {
    if (SoundManager::instance) SoundManager::instance->PlayDrawCardSound(false);
    SetQueueBusy();
    Card* card = nullptr;
    for (int c = node()->childCount() - 1; c >= 0 && !card; --c) card = node()->GetChild(c)->GetComponent<Card>();
    if (!card) break;
    // Cards put into the stock for a deal have not rested anywhere yet; the
    // stock is where this one rests now, and a tap while it flies reads it.
    card->SetLastGoodParametres();
    Vec3 start = w->node()->position();
    start.x += side * (50 + 20 * std::min(i, 2));
    card->node()->set_position(start);
    BoardLinks::CatchObject(card->node());
    // Places are worked out for the pile as it will be after the whole draw. With two cards left
    // and five in the waste, they get CardOffset(5, 7) and CardOffset(6, 7): one fan step and
    // none, if fanned.
    Vec3 fan = Waste::CardOffset(inWaste + i, inWaste + k);
    card->SetReturnPoint(w->node(), {-fan.x * scale, -fan.y * scale, 0});
    card->MoveCard(0.2f, [this] { FinishDrawCardAnimation(); });
    float delay = 0.04f * static_cast<float>(i + 1);
    if (BoardLinks::IsLeftHand()) card->PerspectiveCardReversed(delay);
    else card->PerspectiveCard(delay);
    // Tests count, not k: the last lone card in a draw of three does not make the waste slide.
    if (count == 1) w->FollowCard();
    // Lists the card as travelling, which lets OnPointerClick accept another tap during its
    // flight.
    w->OnSend(card);
  }
  RefreshStockState();
  BoardLinks::SetLastMove(Enums::MoveType::StockToWaste);
}

void Stock::FinishDrawCardAnimation() {
  RefreshStockState();
  CastNext();
}

void Stock::ReturnCardsFromWasteToStock() {
  Waste* w = FindWaste();
  if (!w || w->CardCount() == 0) {
    // With no cards to fly, no finish callback will come, so the queue moves on here and the save
    // GetCard made before the call is dropped.
    CastNext();
    RefreshStockState();
    BoardLinks::RemoveLastSave();
    return;
  }
  if (SoundManager::instance) SoundManager::instance->PlayDrawCardSound(true);
  StartBusy();
  inRuturn = true;
  CancelInvoke("CancelLock");
  Invoke("CancelLock", kReturnLockTime);
  SetQueueBusy();

  std::vector<Card*> cards;
  for (int i = w->node()->childCount() - 1; i >= 0; --i)
    if (Card* c = w->node()->GetChild(i)->GetComponent<Card>()) cards.push_back(c);
  for (Card* card : cards) {
    BoardLinks::CatchObject(card->node());
    card->SetReturnPoint(node(), {0, 0, 0});
    card->MoveCard(kReturnFlightTime);
    card->RotateCard(kReturnTurnTime);
    card->RegisterOnAnimationFinishCB([this] { ReadyFinishForWaste(); });
  }
}

// Each landing card restarts the 0.1 second wait, so the finish step runs once, after the last
// one. With a 0.25 second flight that is about 0.35 seconds after the start.
void Stock::ReadyFinishForWaste() {
  CancelInvoke("FinishReturnWasteAnimation");
  Invoke("FinishReturnWasteAnimation", 0.1f);
}

void Stock::FinishReturnWasteAnimation() {
  RefreshStockState();
  CastNext();
  inRuturn = false;
}

void Stock::T() { ReturnCardsFromWasteToStock(); }

// Draws without the flight and lock checks of OnPointerClick, having first lowered the move count
// by one unless freezeMoves is set.
void Stock::R() {
  if (MatchStatistics::instance && !MatchStatistics::instance->freezeMoves)
    MatchStatistics::instance->set_moves(MatchStatistics::instance->moves() - 1);
  GetCard(-1);
}

void Stock::RefreshStockState() {
  RefreshCount();
  HideDeckForShadow();
}

void Stock::RefreshCount() {
  int n = CardCount();
  countLabel = std::to_string(n);
  countAlpha = n > 0 ? 1.f : 0.f;
  ShowCountLabel();
}

void Stock::ShowCountLabel() {
  engine::Node* label = countText.get();
  if (!label) return;
  label->SetActive(countShown);
  if (auto* t = label->GetComponent<engine::Text>()) {
    t->text = countLabel;
    t->color.a = countAlpha;
  }
}

void Stock::HideDeckForShadow() {
  int n = node()->childCount();
  // Keeps the top two children visible: with 24 cards, those at 22 and 23.
  for (int i = 0; i < n; ++i)
    if (Card* c = node()->GetChild(i)->GetComponent<Card>()) c->VisibleCard(i >= n - 2);
}

void Stock::ShowCount(bool show) {
  countShown = show;
  ShowCountLabel();
}

void Stock::ResetStockCardsPos() {
  for (auto& c : node()->children())
    if (c->GetComponent<Card>()) c->set_localPosition({0, 0, 0});
}

void Stock::ResetState() {
  inAnimation = false;
  inRuturn = false;
  RefreshCount();
  HideDeckForShadow();
  // Overrides what RefreshCount has just set: after a reset the label reads 24 at full opacity
  // until the next RefreshCount, whatever the stock holds.
  countAlpha = 1;
  countLabel = "24";
  ShowCountLabel();
}
