/*
 * Turns a node into a pile that takes cards. A drop only gives the card a return point at the
 * pile's next free slot; the card becomes a child later, when AssignNewChild is called. Hits are
 * switched through the node's CanvasGroup, and spacing comes from a CardLayout on the same node,
 * if there is one. Messages bound in the constructor let other code lock, refresh or extend the
 * pile by name.
 */
#include "board/drop_zone.h"

#include "board/behaviour_settings.h"
#include "board/card.h"
#include "board/card_layout.h"
#include "board/board_templates.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/canvas_group.h"

using engine::Node;
using engine::Vec3;

DropZone::DropZone() {
  OnMessageArg<float>("LockZone", [this](float t) { LockZone(t); });
  OnMessage("UnlockZone", [this] { UnlockZone(); });
  OnMessage("RefreshZone", [this] { RefreshZone(); });
  OnMessage("ActivateExtraZone", [this] { ActivateExtraZone(); });
  OnMessage("DeactivateExtraZone", [this] { DeactivateExtraZone(); });
}

void DropZone::Awake() {
  if (!node()->GetComponent<engine::CanvasGroup>()) node()->AddComponent<engine::CanvasGroup>();
  // An empty pile still takes drops and taps over its own area.
  if (!node()->GetComponent<engine::Graphic>()) node()->AddComponent<engine::Image>()->color = engine::Color::Clear();
}

// A child that already belongs to this pile is left alone, so a repeated call does not disturb the
// order of the cards.
void DropZone::AssignNewChild(Node* child) {
  if (child && child->parent() != node()) child->SetParent(node(), true);
}

void DropZone::OnPointerDrop(Node* dragged) {
  if (!dragged) return;
  OnDrop(dragged->GetComponent<Card>());
}

void DropZone::OnDrop(Card* card) {
  if (!card) return;
  card->SetReturnPoint(node(), CalculatePosition());
}

CardLayout* DropZone::layout() const { return node()->GetComponent<CardLayout>(); }

Vec3 DropZone::CalculatePosition() const {
  if (CardLayout* l = layout()) return {0, -l->NextVertical() * BehaviourSettings::GetScaleFactor(), 0};
  return {0, 0, 0};
}

float DropZone::CalculateSpacing() const {
  if (CardLayout* l = layout()) return l->spacing;
  return 0;
}

void DropZone::SetHits(bool on) {
  if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = on;
}

// A pile without a CanvasGroup counts as unlocked, since nothing there can block its hits.
bool DropZone::IsLocked() const {
  auto* group = node()->GetComponent<engine::CanvasGroup>();
  return group && !group->blocksRaycasts;
}

// The pending unlock is cancelled first, so a second lock runs its full time instead of being
// ended early by the timer of the first.
void DropZone::LockZone(float unlockTime) {
  SetHits(false);
  CancelInvoke("UnlockZone");
  Invoke("UnlockZone", unlockTime);
}

void DropZone::UnlockZone() { SetHits(true); }

void DropZone::RefreshZone() {
  if (CardLayout* l = layout()) l->Rebuild();
}

// The helper starts at the last child's place, or at the pile's own place when it is empty. Any
// earlier helper is removed first, so a pile holds one at most.
void DropZone::ActivateExtraZone() {
  Node* last = node()->childCount() > 0 ? node()->GetChild(node()->childCount() - 1) : node();
  Vec3 at = last->position();
  DeactivateExtraZone();
  BoardTemplates::Register();
  Node* helper = engine::Resources::Instantiate(RaycastHelper, node());
  if (!helper) return;
  helper->set_position(at);
  helper->set_localEulerAngles({0, 0, 0});
  raycastHelper = helper;
  // Columns with the normal spacing get a long target, so a release anywhere
  // below the column's last card still lands on the column.
  if (CalculateSpacing() == -100) {
    helper->set_sizeDelta({helper->sizeDelta().x, 1000});
    Vec3 p = helper->localPosition();
    helper->set_localPosition({p.x, -430, p.z});
  }
}

void DropZone::DeactivateExtraZone() {
  Node* helper = raycastHelper.get();
  if (!helper) return;
  // Out of the pile first: destruction waits for the end of the frame, and
  // the rules read the pile's last child within this frame.
  helper->SetParent(scene()->root(), true);
  helper->Destroy();
  raycastHelper.reset();
}

// Counts only children that carry a Card, so the raycast helper does not make an empty pile look
// occupied.
int DropZone::CardCount() const {
  int n = 0;
  for (auto& c : node()->children())
    if (c->GetComponent<Card>()) ++n;
  return n;
}

// Searches from the end because the last child lies on top, and skips children without a Card.
Card* DropZone::TopCard() const {
  for (int i = node()->childCount() - 1; i >= 0; --i)
    if (Card* c = node()->GetChild(i)->GetComponent<Card>()) return c;
  return nullptr;
}
