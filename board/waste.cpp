/*
 * Lays out the drawn cards and tracks those still flying in. OnSend lists a card by name in
 * inTraveling and disables the pile; AssignNewChild takes it off the list on landing and schedules
 * RefreshPos, which places the cards and enables the top ones again once none is travelling.
 * FollowCard slides the top cards ahead of that, to make room for the next one.
 */
#include "board/waste.h"

#include <algorithm>

#include "board/behaviour_settings.h"
#include "board/board_links.h"
#include "board/card.h"
#include "board/match_statistics.h"
#include "engine/core/scene.h"

using engine::Node;
using engine::Vec3;

namespace {

bool FanSetting() { return BoardLinks::IsShow3(); }
int GameMode() { return MatchStatistics::instance ? MatchStatistics::instance->mode : -1; }

engine::Routine SlideTo(engine::WeakRef<Node> card, Vec3 to, float time) {
  Node* n = card.get();
  if (!n) co_return;
  Vec3 from = n->localPosition();
  float t = 0;
  while (t < time) {
    co_await engine::NextFrame{};
    // The card may be gone by the next frame, so the weak reference is read again after each wait.
    n = card.get();
    if (!n || !n->scene()) co_return;
    t += n->scene()->time().deltaTime();
    n->set_localPosition(engine::Lerp(from, to, engine::Clamp01(t / time)));
  }
}

}  // namespace

Waste::Waste() {
  OnMessage("RefreshPos", [this] { RefreshPos(); });
}

void Waste::Awake() { DropZone::Awake(); }

// A card released over the waste goes back where it came from.
void Waste::OnPointerDrop(Node*) {}

Vec3 Waste::CardOffset(int cardOrder, int cardOrderMax) {
  if (cardOrderMax < 1 || cardOrder >= cardOrderMax) return {0, 0, 0};
  bool fanned = GameMode() == -3 || FanSetting();
  int steps = 0;
  // Five fanned cards get 2, 2, 2, 1 and 0 steps, so offsets of 100, 100, 100, 50 and 0, negated
  // for the left hand.
  if (fanned && cardOrderMax > 1) {
    if (cardOrderMax == 2) steps = cardOrder == 0 ? 1 : 0;
    else if (cardOrder == cardOrderMax - 1) steps = 0;
    else if (cardOrder == cardOrderMax - 2) steps = 1;
    else steps = 2;
  }
  float x = kFanStep * steps;
  return {BoardLinks::IsLeftHand() ? -x : x, 0, 0};
}

// Of five cards this shows the top two, or with FanSetting the top four.
bool Waste::IsVisibleAt(int i, int n) { return i > n - 3 - (FanSetting() ? 2 : 0); }

void Waste::OnSend(Card* card) {
  if (!card) return;
  const std::string& name = card->node()->name();
  // Names are the key here, so cards need distinct names; a second send of a travelling card
  // changes nothing.
  if (std::find(inTraveling.begin(), inTraveling.end(), name) != inTraveling.end()) return;
  inTraveling.push_back(name);
  card->EnableCard(false);
  for (auto& c : node()->children())
    if (Card* w = c->GetComponent<Card>()) w->EnableCard(false);
}

bool Waste::InReceiving(const Card* card) const {
  return card && std::find(inTraveling.begin(), inTraveling.end(), card->node()->name()) != inTraveling.end();
}

void Waste::AssignNewChild(Node* child) {
  DropZone::AssignNewChild(child);
  Card* card = child ? child->GetComponent<Card>() : nullptr;
  if (!card) return;
  std::erase(inTraveling, child->name());
  // A card coming back to the parent it last rested on needs no new layout.
  if (card->GetParentToReturnTo() != card->lastGoodParametres.lastParent.get()) RefreshChildren();
}

void Waste::RefreshChildren() {
  if (BoardLinks::HintShowing()) return;
  // Several cards landing within one fixed step share a single refresh.
  CancelInvoke("RefreshPos");
  Invoke("RefreshPos", scene()->time().fixedDeltaTime());
}

void Waste::RefreshPos() {
  for (int i = node()->childCount() - 1; i >= 0; --i) {
    Node* c = node()->GetChild(i);
    if (c->tag() == RaycastHelper) {
      // Moved out first so that the child count below leaves the helper out even if Destroy acts
      // later.
      c->SetParent(scene()->root(), true);
      c->Destroy();
    }
  }
  int n = node()->childCount();
  int k = (FanSetting() || BoardLinks::IsDraw3()) ? 3 : 1;
  for (int i = 0; i < n; ++i) {
    Node* c = node()->GetChild(i);
    Card* card = c->GetComponent<Card>();
    if (!card) continue;
    card->EnableCard(i >= n - k && !IsReceiving());
    Vec3 off = CardOffset(i, n);
    c->set_localPosition({-off.x, -off.y, -off.z});
    card->VisibleCard(IsVisibleAt(i, n));
  }
  // A separate pass, so resting places are recorded once the cards stand at their new positions.
  for (int i = 0; i < n; ++i)
    if (Card* card = node()->GetChild(i)->GetComponent<Card>()) card->SetLastGoodParametres();
  if (OnRefreshAction) {
    Node* top = n > 0 ? node()->GetChild(n - 1) : nullptr;
    if (!OnRefreshObject || OnRefreshObject.get() == top) OnRefreshAction();
  }
}

void Waste::FollowCard() {
  if (!FanSetting() && !BoardLinks::IsDraw3()) return;
  int n = node()->childCount();
  // With three fanned cards, those at 1 and 2 slide to their places in a pile of four: two steps
  // and one.
  for (int pos = std::max(0, n - 2); pos < n; ++pos) {
    Node* c = node()->GetChild(pos);
    Card* card = c->GetComponent<Card>();
    if (!card) continue;
    Vec3 off = CardOffset(pos, n + 1);
    StartRoutine(SlideTo(c, {-off.x, -off.y, -off.z}, 0.125f));
    card->EnableCard(false);
  }
  for (int i = 0; i < n; ++i)
    if (Card* card = node()->GetChild(i)->GetComponent<Card>()) card->VisibleCard(IsVisibleAt(i, n + 1));
}

void Waste::RegisterOnRefreshWasteAction(std::function<void()> cb, Node* card) {
  OnRefreshAction = std::move(cb);
  OnRefreshObject = card;
}

void Waste::ClearRefreshAction() {
  OnRefreshAction = nullptr;
  OnRefreshObject.reset();
}
