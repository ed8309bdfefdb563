/*
 * Moves a card, with any cards hung under it, from pile to pile: lift, drag, flight, landing and
 * the shake that refuses a tap. A lift saves an undo snapshot and hands the card to the undo
 * holder; MoveCard flies it to the target plus offsetToMove, and FinishCardAnim files it in
 * parentToReturnTo and releases the run there. RefreshThisZone and CheckGame follow, each a frame
 * later. The stages share previousParent, parentToReturnTo and offsetToMove, so these must be
 * right before a flight starts.
 */
#include "board/draggable.h"

#include <cmath>

#include "assist/sound_manager.h"
#include "board/behaviour_settings.h"
#include "board/board_links.h"
#include "board/card.h"
#include "board/card_layout.h"
#include "board/drop_zone.h"
#include "board/match_statistics.h"
#include "board/resources_manager.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/animation_queue_controller.h"
#include "game/tween/tween_animator.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

void FinishMovingOnQueue() {
  if (auto* q = BoardLinks::AnimationQueue()) q->FinishCardMoving();
}

void AddMovingOnQueue() {
  if (auto* q = BoardLinks::AnimationQueue()) q->AddMovingCard();
}

engine::Routine AfterFrames(engine::WeakRef<Draggable> self, int frames, void (Draggable::*op)()) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  // Checked after the wait, because the card may be destroyed in the meantime.
  if (Draggable* d = self.get()) (d->*op)();
}

}  // namespace

Draggable::Draggable() {
  OnMessage("SetLastGoodParametres", [this] { SetLastGoodParametres(); });
  OnMessage("StopCardAnim", [this] { StopCardAnim(); });
  OnMessageArg<bool>("EnableCard", [this](bool on) { EnableCard(on); });
  OnMessageArg<bool>("VisibleCard", [this](bool on) { VisibleCard(on); });
  OnMessage("RefreshThisZone", [this] { RefreshThisZone(); });
  OnMessage("CheckGame", [this] { CheckGame(); });
}

void Draggable::Awake() {
  if (!node()->GetComponent<engine::CanvasGroup>()) node()->AddComponent<engine::CanvasGroup>();
}

void Draggable::OnApplicationPause(bool paused) {
  // A drag cut short by the app going away ends as a miss.
  if (paused && isOnDrag) OnEndDrag();
}

// Works through the canvas group that Awake adds; without one nothing is switched and HitSwitch
// answers false.
void Draggable::SetHitSwitch(bool on) {
  if (auto* group = node()->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = on;
}

bool Draggable::HitSwitch() const {
  auto* group = node()->GetComponent<engine::CanvasGroup>();
  return group && group->blocksRaycasts;
}

// Goes by name alone: "valueID", "colorShadow" and "valueModel" all match, so a card's own parts
// are not taken for cards it carries. A new helper child needs "color" or "value" in its name as
// well.
bool Draggable::IsDecoration(const Node* child) {
  const std::string& n = child->name();
  return n.find("color") != std::string::npos || n.find("value") != std::string::npos;
}

Draggable* Draggable::AsCard(const Node* node) { return node ? node->GetComponent<Draggable>() : nullptr; }

bool Draggable::CarriesOthers() const { return HolderCount() > 0; }

int Draggable::HolderCount() const {
  int n = 0;
  for (auto& c : node()->children())
    if (!IsDecoration(c.get())) ++n;
  return n;
}

void Draggable::SetReturnPoint(Node* parentToReturn, Vec3 off) {
  parentToReturnTo = parentToReturn;
  offsetToMove = off;
}

// Null and piles without a CardLayout are passed over, so callers can hand in whatever parent they
// have.
void Draggable::FreezeLayoutOf(Node* pile, bool freeze) const {
  if (!pile) return;
  if (auto* layout = pile->GetComponent<CardLayout>()) layout->freeze = freeze;
}

// ---- Lifting and dragging ------------------------------------------------

void Draggable::OnBeginDrag(engine::PointerEventData& eventData) { OnBeginDrag(true, eventData.pressPosition); }
void Draggable::OnDrag(engine::PointerEventData& eventData) { OnDrag(eventData.position); }
void Draggable::OnEndDrag(engine::PointerEventData&) { OnEndDrag(); }

void Draggable::OnBeginDrag(bool withPointer, Vec2 pressPosition) {
  Node* parent = node()->parent();
  previousParent = parent;
  // Only one run may be in the air, so a lift is refused while the undo holder has a child.
  canDrag = parent && parent->GetComponent<DropZone>() && !BoardLinks::UndoHolderBusy();
  // Only a lift that goes ahead freezes the column: nothing would thaw it otherwise.
  if (!canDrag) return;
  FreezeLayoutOf(parent, true);

  // Taken before CatchObject moves the card out of its pile. If the drag ends where it began,
  // CheckLastCardOfPreviousStack removes this snapshot again.
  BoardLinks::Save(Enums::ControlType::Normal);
  parentToReturnTo = parent;
  // Together with parentToReturnTo this is the way home: a card lifted 94 below its column's
  // position flies back to 94 below it unless a new return point is set.
  offsetToMove = node()->position() - parent->position();
  BoardLinks::CatchObject(node());

  if (withPointer) {
    isOnDrag = true;
    GrowCard();
    if (auto* s = scene()) s->SendToAll("ActivateExtraZone");
  }
  // With hits off, the pointer reaches the pile under the dragged card instead of the card itself.
  SetHitSwitch(false);
  screenPoint = node()->position().xy();
  // Keeps the card from jumping to the pointer: a card at x 300 pressed at 320 gets offset -20, so
  // a pointer at 400 puts it at 380.
  if (withPointer) offset = screenPoint - pressPosition;
}

void Draggable::OnDrag(Vec2 pointerPosition) {
  if (!canDrag) return;
  Vec2 p = pointerPosition + offset;
  node()->set_position(Vec3(p, 0));
}

void Draggable::OnEndDrag() {
  if (!canDrag) return;
  isOnDrag = false;
  ShrinkCard();
  if (auto* s = scene()) s->SendToAll("DeactivateExtraZone");
  MoveCard(kFlightTime);
  // Callbacks registered here are in time even when the card landed at once inside MoveCard,
  // because RefreshThisZone, which runs them, waits a frame.
  CheckLastCardOfPreviousStack();
  if (SoundManager::instance) SoundManager::instance->PlayShakeCardSound();
}

void Draggable::CheckLastCardOfPreviousStack() {
  Node* from = previousParent.get();
  // The card goes back to where it came from, so no move was made and the snapshot is dropped. The
  // queue still counts the flight home as a moving card until it lands.
  if (parentToReturnTo.get() == from) {
    AddMovingOnQueue();
    RegisterOnAnimationFinishCB(FinishMovingOnQueue);
    BoardLinks::RemoveLastSave();
    return;
  }
  lastGoodParametres.lastCardAbove.reset();
  if (!from || !from->GetComponent<Tableau>()) return;
  Card* top = from->GetComponent<Tableau>()->TopCard();
  if (!top) return;
  // The move has uncovered this card. Face down, it turns over and earns 5 points, and the queue
  // counts the turn as one more moving card until it ends; already face up, it is just remembered
  // in lastCardAbove.
  if (top->isReversed()) {
    AddMovingOnQueue();
    top->RegisterOnReverseAnimationFinishCB(FinishMovingOnQueue);
    top->PerspectiveCard(0);
    if (MatchStatistics::instance) MatchStatistics::instance->AddScore(5);
  } else {
    lastGoodParametres.lastCardAbove = top;
  }
}

// ---- Flights -------------------------------------------------------------

void Draggable::PrepareMoveCard(float time) {
  // A shake must end before the flight, or its tween would pull at the same position.
  StopCardAnim();
  VisibleCard(true);
  // The time sent is slightly shorter than the flight: 0.27 for a flight of 0.3.
  if (Node* target = parentToReturnTo.get()) target->SendMessage("LockZone", 0.9f * time);
  Node* from = previousParent.get();
  // A flight back to the same pile leaves the waste alone, since it has lost no card.
  if (from && from != parentToReturnTo.get()) {
    if (auto* waste = from->GetComponent<Waste>()) {
      waste->ClearRefreshAction();
      waste->RefreshChildren();
    }
  }
}

void Draggable::MoveCard(float time) { MoveCard(time, std::function<void()>{}); }

void Draggable::MoveCard(float time, std::function<void()> callback) {
  // On an inactive card nothing moves, and in the callback form the callback is dropped without
  // being called.
  if (!node()->activeInHierarchy()) return;
  PrepareMoveCard(time);
  StartFlight(time, parentToReturnTo.get(), std::move(callback));
}

void Draggable::MoveCard(float time, Node* destination) {
  if (!node()->activeInHierarchy()) return;
  PrepareMoveCard(time);
  // destination decides only where the card flies; on landing SetNewParent still files it under
  // parentToReturnTo.
  StartFlight(time, destination, {});
}

void Draggable::StartFlight(float time, Node* target, std::function<void()> callback) {
  // Stopped first, so two flights never steer the card at once.
  flight_.Stop();
  engine::WeakRef<Draggable> self(this);
  auto land = [self, cb = std::move(callback)] {
    if (Draggable* d = self.get()) {
      // Landing comes before the callback, so the callback finds the card already in its new pile.
      d->FinishCardAnim();
      if (cb) cb();
    }
  };
  // Without a target the offset is applied to the card's present position.
  Vec3 to = (target ? target->position() : node()->position()) + offsetToMove;
  if (!TweenAnimator::instance) {
    // No tween engine on this board: the card lands at once.
    node()->set_position(to);
    land();
    return;
  }
  flight_ = TweenAnimator::instance->RunMoveAnimation(node(), to, time, 0, land);
  AddAnimation(flight_);
}

// Plays an automatic move as a drag that ends at once. parentToReturnTo must be set beforehand,
// and canDrag is forced on because OnEndDrag returns without it.
void Draggable::StartAutoFit() {
  if (!parentToReturnTo) return;
  BoardLinks::LockBoard();
  canDrag = true;
  OnEndDrag();
  if (auto* q = BoardLinks::AnimationQueue()) {
    q->SetAnimationStatus(AnimationStatus::inProgress);
    q->AddMovingCard();
  }
  RegisterOnAnimationFinishCB([] {
    // While autocomplete is working the board stays locked after this landing; the queue is told
    // of the landing either way.
    if (!BoardLinks::AutocompleteWorking()) BoardLinks::UnlockBoard();
    FinishMovingOnQueue();
  });
}

// ---- Landing -------------------------------------------------------------

void Draggable::FinishCardAnim() {
  // The card must join its new pile first, because UnleashChildren hands the run to whatever
  // parent the card has at that moment. In the other order the run would stay behind under the old
  // parent.
  SetNewParent();
  UnleashChildren();
  RefreshEnable();
  AddAnimation(StartRoutine(AfterFrames(this, 1, &Draggable::RefreshThisZone)));
}

void Draggable::SetNewParent() {
  Node* target = parentToReturnTo.get();
  if (!target) return;
  // A drop zone files the card by its own rules; a plain node just becomes the parent, with the
  // card kept in place on screen.
  if (auto* zone = target->GetComponent<DropZone>()) zone->AssignNewChild(node());
  else node()->SetParent(target, true);
}

void Draggable::UnleashChildren() {
  // The run is copied to a list first, since SetParent changes the child list that would otherwise
  // be walked. The cards move in their old order, so the run stays in sequence.
  children.clear();
  for (auto& c : node()->children())
    if (!IsDecoration(c.get())) children.push_back(c.get());
  Node* parent = node()->parent();
  for (auto& ref : children) {
    Node* child = ref.get();
    if (!child || !parent) continue;
    child->SetParent(parent, true);
    child->SendMessage("SetLastGoodParametres");
  }
}

void Draggable::RefreshEnable() {
  Node* parent = node()->parent();
  bool inWasteWhileBusy = parent && parent->GetComponent<Waste>() && BoardLinks::UndoHolderBusy();
  // A waste card gets no new hit state while something is still in flight; otherwise face-up cards
  // take hits and face-down ones do not.
  if (!inWasteWhileBusy) SetHitSwitch(!isReversed());
  // Undoes the freeze made when the card was lifted out of this pile.
  FreezeLayoutOf(previousParent.get(), false);
}

void Draggable::RefreshThisZone() {
  if (Node* parent = node()->parent()) parent->SendMessage("RefreshZone");
  SetLastGoodParametres();
  if (OnAnimationFinishCB) {
    // Moved out and cleared before the call, so each registration runs once and the callback may
    // register a successor without having it wiped.
    auto cb = std::move(OnAnimationFinishCB);
    OnAnimationFinishCB = nullptr;
    cb();
  }
  AddAnimation(StartRoutine(AfterFrames(this, 1, &Draggable::CheckGame)));
  RemoveAddon();
}

void Draggable::CheckGame() {
  // Hits are on only for a card that landed face up, so a face-down one reports no finished move.
  if (!BoardLinks::HintShowing() && HitSwitch()) BoardLinks::PlayerDone();
}

void Draggable::SetLastGoodParametres() {
  Node* parent = node()->parent();
  // Only places in a drop zone or the stock are recorded. Under any other parent the earlier
  // record stays, and CardLayout::GetSpacing relies on it for a card under the undo holder.
  if (!parent || !(parent->GetComponent<DropZone>() || parent->GetComponent<Stock>())) return;
  lastGoodParametres.isReverse = isReversed();
  lastGoodParametres.lastChildOrder = node()->GetSiblingIndex();
  lastGoodParametres.lastParent = parent;
  lastGoodParametres.lastPosition = node()->localPosition();
}

void Draggable::RefreshLockState() { SetHitSwitch(!isReversed()); }

void Draggable::BackCardToParent() {
  UnleashChildren();
  SetHitSwitch(!isReversed());
  SetNewParent();
}

// ---- Carrying the cards that lie on this one -------------------------------

void Draggable::ParentCardsBelow() {
  // Gathers the cards that follow this one in the pile. They are listed before any is moved,
  // because each SetParent shifts the indexes of those behind it.
  siblings.clear();
  Node* parent = node()->parent();
  if (!parent) return;
  int from = node()->GetSiblingIndex() + 1;
  for (int i = from; i < parent->childCount(); ++i)
    if (AsCard(parent->GetChild(i))) siblings.push_back(parent->GetChild(i));
  for (auto& ref : siblings) {
    Node* n = ref.get();
    if (!n) continue;
    n->SetParent(node(), true);
    if (auto* d = AsCard(n)) d->StopCardAnim();
  }
  ReorderChildPos();
}

void Draggable::ReorderChildPos() {
  const Card* self = dynamic_cast<const Card*>(this);
  int k = 0;
  for (auto& c : node()->children()) {
    Draggable* d = IsDecoration(c.get()) ? nullptr : AsCard(c.get());
    if (!d) continue;
    Vec3 p = GetLocalPosition(k, node());
    // GetLocalPosition starts at 0 for the first carried card, so one more strip is taken off to
    // leave this card's own strip showing. At spacing -100, cards 147 high end up at -47, -94 and
    // -141.
    p.y -= d->size.y + CardLayout::GetSpacing(true, self);
    c->set_localPosition(p);
    ++k;
  }
}

Vec3 Draggable::GetLocalPosition(int cardOrder, Node* parent) const {
  const Card* self = dynamic_cast<const Card*>(this);
  if (!parent) return {0, -cardOrder * BehaviourSettings::CalculateCardsOffset(std::floor(size.y)), 0};
  // Adds up the strips of the cards before the wanted one, each by its own side. After two
  // face-down cards and one face-up at normal spacing that is 23.5 + 23.5 + 47 = 94, so y is -94.
  // An order past the last card gives zero.
  float sum = 0;
  int k = 0;
  for (auto& c : parent->children()) {
    Draggable* d = IsDecoration(c.get()) ? nullptr : AsCard(c.get());
    if (!d) continue;
    if (k == cardOrder) return {0, -sum, 0};
    sum += d->size.y + CardLayout::GetSpacing(!d->isReversed(), self);
    ++k;
  }
  return {0, 0, 0};
}

// ---- Shaking -----------------------------------------------------------------

void Draggable::ShakeCardAnim() {
  // A repeated tap starts the shake afresh from the resting place; the cards already carried stay
  // attached.
  if (isShaking) ForceStopShakingAnim();
  isShaking = true;
  // Frozen because the run is about to leave the column's child list, and the layout would
  // otherwise space the column for fewer cards.
  FreezeLayoutOf(node()->parent(), true);
  ParentCardsBelow();
  engine::WeakRef<Draggable> self(this);
  if (TweenAnimator::instance)
    shakeTween_ = TweenAnimator::instance->RunShakeAnimation(node(), kShakeTime, [self] {
      if (Draggable* d = self.get()) d->FinishShakingAnim();
    });
  AddAnimation(shakeTween_);
  if (SoundManager::instance) SoundManager::instance->PlayShakeCardSound();
  // With no tween engine nothing else would end the shake, so it ends here.
  if (!TweenAnimator::instance) FinishShakingAnim();
}

void Draggable::FinishShakingAnim() {
  if (!isShaking) return;
  isShaking = false;
  FreezeLayoutOf(node()->parent(), false);
  UnleashChildren();
  RestorePosition();
}

void Draggable::ForceStopShakingAnim() {
  isShaking = false;
  FreezeLayoutOf(node()->parent(), false);
  shakeTween_.Stop();
  RestorePosition();
}

bool Draggable::StopCardAnim() {
  if (!isShaking) return false;
  // Clears isShaking before the tween is stopped, so a late end report from that tween makes
  // FinishShakingAnim return at once.
  FinishShakingAnim();
  shakeTween_.Stop();
  return true;
}

void Draggable::RestorePosition() {
  Node* parent = node()->parent();
  if (!parent) return;
  if (parent->GetComponent<Waste>()) {
    // Only the top waste card rests at zero; one beneath it keeps its present position.
    if (parent->GetChild(parent->childCount() - 1) == node()) node()->set_localPosition({0, 0, 0});
  } else if (parent->GetComponent<Tableau>()) {
    int order = 0;
    for (auto& c : parent->children()) {
      if (c.get() == node()) break;
      // Counts cards only, so a child that is not a card does not shift the place.
      if (AsCard(c.get())) ++order;
    }
    node()->set_localPosition(GetLocalPosition(order, parent));
  } else if (parent->GetComponent<DropZone>()) {
    node()->set_localPosition({0, 0, 0});
  }
}

// ---- The lifted look -----------------------------------------------------------

void Draggable::ScaleTo(Vec3 to, float time, std::function<void()> done) {
  engine::WeakRef<Draggable> self(this);
  auto finish = [self, done = std::move(done)] {
    // done may use the raw this of its caller, so it runs only while the card still exists.
    if (self && done) done();
  };
  if (!TweenAnimator::instance) {
    node()->set_localScale(to);
    finish();
    return;
  }
  AddAnimation(TweenAnimator::instance->RunScaleAnimation(node(), to, time, 0, finish));
}

void Draggable::GrowCard() {
  ScaleTo({1.1f, 1.1f, 1}, kGrowTime, [this] { AddShadow(); });
}

void Draggable::ShrinkCard() {
  ScaleTo({1, 1, 1}, kGrowTime, [this] { RemoveShadow(); });
}

void Draggable::AddShadow() {
  if (node()->Find("colorShadow")) return;
  Node* shadow = node()->AddChild("colorShadow");
  auto* image = shadow->AddComponent<engine::Image>();
  image->type = engine::Image::Type::Sliced;
  image->raycastTarget = false;
  image->sprite = ResourcesManager::GetSprite("card_img_shadow");
  if (image->sprite) image->SetNativeSize();
  else shadow->set_sizeDelta({120, 167});
  shadow->set_localScale({1, 1, 1});
  // Anchored at the card's top left corner, reaching past the whole run.
  shadow->set_anchors({0, 1}, {0, 1});
  shadow->set_pivot({0, 1});
  engine::Vec2 sz = shadow->sizeDelta();
  // Every carried card adds its visible strip: at face spacing -100, three of them lengthen the
  // shadow by 3 * 47 = 141.
  sz.y += HolderCount() * (147 + CardLayout::faceSpacing);
  shadow->set_sizeDelta(sz);
  shadow->set_anchoredPosition({-10, -10});
  // Indexes 0 to 3 hold the card's own four children, so the shadow goes to 4 and the face copy to
  // 5, ahead of the carried cards and therefore drawn beneath them.
  shadow->SetSiblingIndex(std::min(4, node()->childCount() - 1));

  // A face-up copy on top of the shadow, so the shadow shows only where it
  // reaches past the card and the run.
  if (const Card* self = dynamic_cast<const Card*>(this)) {
    Card* copy = Card::CreateCardNode(node(), "valueModel");
    // Replaces the tag "Card", so that the copy's Start does not reset it to face down.
    copy->node()->set_tag("Untagged");
    copy->cardColor = self->cardColor;
    copy->cardValue = self->cardValue;
    copy->cardID = self->cardID;
    copy->isRed = self->isRed;
    copy->set_isReversed(false);
    copy->SetCard();
    copy->node()->set_localPosition({0, 0, 0});
    copy->node()->SetSiblingIndex(std::min(5, node()->childCount() - 1));
  }
}

void Draggable::RemoveShadow() {
  for (const char* name : {"colorShadow", "valueModel"}) {
    if (Node* n = node()->Find(name)) {
      // Taken off the card first, so that lookups and child counts no longer find it, whenever the
      // destruction takes effect.
      n->SetParent(scene()->root(), false);
      n->Destroy();
    }
  }
}

void Draggable::RemoveAddon() { RemoveShadow(); }

void Draggable::AddAnimation(engine::RoutineHandle handle) {
  // Finished handles are cleared out on each addition, which keeps the list from growing over a
  // long game.
  std::erase_if(animations_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
  animations_.push_back(std::move(handle));
}

void Draggable::KillAllAnimations() {
  for (auto& a : animations_) a.Stop();
  animations_.clear();
  flight_.Stop();
  shakeTween_.Stop();
  isShaking = false;
}
