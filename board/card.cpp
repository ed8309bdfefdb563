/*
 * Gives a card its pictures, its two ways of turning over, the magic card's flight and the answer
 * to a tap, on top of the dragging and flying it takes from Draggable. Picture names are worked
 * out first and then pushed to the images, and set_isReversed leaves both alone until
 * LoadResources has set initialization. Both turns start from ResetCardPositionAndRotation, swap
 * the side halfway and end in FinishFlipCardAnim, which runs the finish callback a frame later.
 * Tween callbacks hold the card by weak reference, so one that outlives its card does nothing.
 */
#include "board/card.h"

#include <algorithm>

#include "assist/sound_manager.h"
#include "board/autofit_card.h"
#include "board/board_links.h"
#include "board/card_layout.h"
#include "board/foundation.h"
#include "board/rendering_manager.h"
#include "board/resources_manager.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "game/animation_queue_controller.h"
#include "game/tween/tween_animator.h"

using engine::Node;
using engine::Vec3;

namespace {

const char* SuitSymbol(int color) {
  static const char* symbols[] = {"♣", "♦", "♥", "♠"};
  return color >= 0 && color < 4 ? symbols[color] : "";
}

// Ace and court cards give a letter, 2 to 10 their digits; a value outside 1..13 gives an empty
// string.
std::string ValueText(int value) {
  switch (value) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return value >= 2 && value <= 10 ? std::to_string(value) : "";
  }
}

// Sorts out the piles a tap can play from; a card that hangs under another card or under the undo
// holder fails this test, and so does null.
bool IsPlayPile(const Node* n) {
  return n && (n->GetComponent<Waste>() || n->GetComponent<Tableau>() || n->GetComponent<Foundation>());
}

void CastNext() {
  if (auto* q = BoardLinks::AnimationQueue()) q->CastNextAnimation();
}

// fn is taken by value, so the routine keeps it alive across the frame it waits.
engine::Routine RunAfterFrame(std::function<void()> fn) {
  co_await engine::NextFrame{};
  if (fn) fn();
}

}  // namespace

// The child names matter: the picture code looks the symbols up by name, and IsDecoration knows
// them by the "color" or "value" in the name. A child renamed without either would be counted as a
// carried card.
Card* Card::CreateCardNode(Node* parent, const std::string& name) {
  engine::Scene* scene = engine::Scene::Current();
  Node* n = parent ? parent->AddChild(name) : scene->CreateNode(name);
  n->set_tag("Card");
  n->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  n->set_pivot({0.5f, 0.5f});
  n->set_sizeDelta({100, 147});
  n->AddComponent<engine::Image>();
  for (const char* child : {"value", "color", "colorBig", "valueID"}) {
    Node* c = n->AddChild(child);
    c->set_sizeDelta({20, 20});
    // The symbols let pointer hits through, so a press on one lands on the card's own image.
    if (std::string(child) != "valueID") c->AddComponent<engine::Image>()->raycastTarget = false;
  }
  n->Find("colorBig")->set_localPosition({0, -20, 0});
  return n->AddComponent<Card>();
}

void Card::SetIdentity(int id) {
  cardID = id;
  // Id 25, for example, gives suit 25 / 13 = 1 and value 25 % 13 + 1 = 13: a red king named "♦K".
  // The pictures do not follow until LoadResources or ReloadTheme runs.
  cardColor = id / 13;
  cardValue = id % 13 + 1;
  isRed = cardColor == 1 || cardColor == 2;
  node()->set_name(std::string(SuitSymbol(cardColor)) + ValueText(cardValue));
}

Card::Card() {
  OnMessage("ResetState", [this] { ResetState(); });
  OnMessage("ReloadTheme", [this] { ReloadTheme(); });
}

void Card::Awake() { Draggable::Awake(); }

void Card::Start() {
  isRed = cardColor == 1 || cardColor == 2;
  // Loading comes first because ResetState turns the card face down through set_isReversed, which
  // picks pictures only once initialization is set.
  LoadResources();
  // The face copy made by AddShadow is tagged "Untagged" and so skips the reset, which would turn
  // it face down.
  if (node()->tag() == "Card") ResetState();
}

bool Card::SymbolsVisible() const { return visible_ && !isReversed(); }

void Card::set_isReversed(bool reversed) {
  Draggable::set_isReversed(reversed);
  // Until LoadResources has run there are no sprite names to choose from, so just the side is
  // recorded; LoadResources makes this call again with that side to show it.
  if (!initialization) return;
  mainSprite = reversed ? cardBackSprite : cardFrontSprite;
  ApplyPictures();
  ApplyFaceVisibility();
}

engine::Image* Card::MainImage() const { return node()->GetComponent<engine::Image>(); }

void Card::ApplyPictures() {
  // Pictures are looked up only when their names change.
  auto set = [](Node* n, const std::string& name, std::string& shown) {
    if (!n || shown == name) return;
    auto* image = n->GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = ResourcesManager::GetAtlasSprite(name);
    // Noted only after the image was really set, so a child whose image is missing is tried again
    // on the next call.
    shown = name;
  };
  set(node(), mainSprite, shown_[0]);
  set(node()->Find("value"), valueSprite, shown_[1]);
  set(node()->Find("color"), colorSprite, shown_[2]);
  set(node()->Find("colorBig"), colorBigSprite, shown_[3]);
  // Each symbol takes its sprite's own size in place of the 20 by 20 it was created with. The main
  // image is not in this list, so the card's size stays as it is.
  for (const char* child : {"value", "color", "colorBig"})
    if (Node* c = node()->Find(child))
      if (auto* image = c->GetComponent<engine::Image>(); image && image->sprite) image->SetNativeSize();
}

void Card::ApplyFaceVisibility() {
  // The symbols show only on a face-up card that draws itself; the renderer
  // reads the same state through SymbolsVisible.
  bool on = SymbolsVisible();
  for (const char* child : {"value", "color", "colorBig"})
    if (Node* c = node()->Find(child)) c->SetActive(on);
}

// For code that writes cardColor and cardValue directly, as AddShadow does: isRed is brought back
// in line before the pictures are loaded.
void Card::SetCard() {
  isRed = cardColor == 1 || cardColor == 2;
  LoadResources();
}

void Card::LoadResources() {
  cardFrontSprite = ResourcesManager::GetCardFaceSprite();
  cardBackSprite = ResourcesManager::GetCardBackSprite();
  valueSprite = ResourcesManager::GetCardValueSprite(cardColor, cardValue);
  colorSprite = ResourcesManager::GetCardColorSprite(cardColor);
  colorBigSprite = ResourcesManager::GetCardColorBigSprite(cardColor, cardValue);
  bool validId = cardID >= 0 && cardID <= 51;
  mainSprite = validId ? cardFrontSprite : cardBackSprite;
  if (Node* id = node()->Find("valueID")) id->set_name("valueID");
  // Must be set before the set_isReversed call below, which would otherwise return without
  // touching the images.
  initialization = true;
  // Puts both symbols back on their standard sides. ApplyLeftHand swaps whatever places it finds,
  // so a second swap without this step would cancel the first.
  ResetThemeSize();
  // Cards made before their first frame miss the theme refresh that follows
  // the pool's creation, so they take the left-hand sides here too.
  ApplyLeftHand();
  set_isReversed(isReversed());
}

void Card::ReloadTheme() {
  // A card that has not loaded yet needs no refresh: its LoadResources call will ask for the
  // current theme's sprites anyway.
  if (!initialization) return;
  cardFrontSprite = ResourcesManager::GetCardFaceSprite();
  cardBackSprite = ResourcesManager::GetCardBackSprite();
  valueSprite = ResourcesManager::GetCardValueSprite(cardColor, cardValue);
  colorSprite = ResourcesManager::GetCardColorSprite(cardColor);
  colorBigSprite = ResourcesManager::GetCardColorBigSprite(cardColor, cardValue);
  mainSprite = (!isReversed() && cardID >= 0) ? cardFrontSprite : cardBackSprite;
  ApplyPictures();
  ResetThemeSize();
  ApplyLeftHand();
}

void Card::ApplyLeftHand() {
  // Left-handed players hold the fan the other way round: the value and the
  // small suit change sides so the value shows on the uncovered edge.
  if (!BoardLinks::IsLeftHand()) return;
  Node* value = node()->Find("value");
  Node* color = node()->Find("color");
  if (value && color) {
    // With the normal face the value moves from x -21.5 to 24 and the small suit from 24 to -21.5.
    Vec3 v = value->localPosition();
    value->set_localPosition(color->localPosition());
    color->set_localPosition(v);
  }
}

// Front style 1 uses the big-face places; every other index uses the normal ones.
void Card::ResetThemeSize() { SetBigModel(BoardLinks::FrontIndex() == 1); }

void Card::SetBigModel(bool big) {
  if (Node* value = node()->Find("value")) value->set_localPosition(big ? b_v : s_v);
  if (Node* color = node()->Find("color")) color->set_localPosition(big ? b_c : s_c);
}

// Hides the drawing only. The node stays active and in its pile, so its sibling order is
// unchanged.
void Card::VisibleCard(bool visible) {
  visible_ = visible;
  if (engine::Image* image = MainImage()) image->set_enabled(visible);
  ApplyFaceVisibility();
}

bool Card::IsLastCard() const {
  Node* parent = node()->parent();
  return parent && parent->GetChild(parent->childCount() - 1) == node();
}

// Counts the cards that share this card's parent, itself included. The decoration test matters
// when the parent is another card, whose symbols are children too.
int Card::QueueCount() const {
  Node* parent = node()->parent();
  if (!parent) return 0;
  int n = 0;
  for (auto& c : parent->children())
    if (!IsDecoration(c.get())) ++n;
  return n;
}

// Returns the card to its undealt state: face down, animations stopped, callbacks dropped and the
// stock as previous parent. Hits stay off until RefreshEnable or RefreshLockState finds the card
// face up.
void Card::ResetState() {
  node()->set_pivot({0.5f, 0.5f});
  node()->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  set_isReversed(true);
  lastGoodParametres.lastCardAbove.reset();
  KillAllAnimations();
  node()->SetActive(false);
  node()->SetActive(true);
  if (engine::Scene* s = scene()) previousParent = s->Find("Stock");
  SetHitSwitch(false);
  ResetActions();
}

void Card::ResetActions() {
  OnAnimationFinishCB = nullptr;
  OnReverseAnimationFinishCB = nullptr;
}

// ---- Turning -----------------------------------------------------------------

void Card::ResetCardPositionAndRotation() {
  // Clears what an earlier turn may have left in scale and rotation, at the start of a turn as
  // well as at its end. RefreshEnable then matches the hit switch to the side now showing and
  // thaws the column in previousParent.
  node()->set_localScale({1, 1, 1});
  node()->set_localEulerAngles({0, 0, 0});
  RefreshEnable();
  SetLastGoodParametres();
}

// Called when the rotation stands at 90 degrees and the card is edge-on. The second half goes on
// to 180 degrees, which would show the new side mirrored; the x scale of -1 cancels that until
// ResetCardPositionAndRotation clears both.
void Card::FlipCard() {
  set_isReversed(!isReversed());
  node()->set_localScale({-1, 1, 1});
}

void Card::FinishFlipCardAnim() {
  ResetCardPositionAndRotation();
  skew_ = 0;
  engine::WeakRef<Card> self(this);
  // Held through AddAnimation, so KillAllAnimations can still cancel the callback during the frame
  // it waits.
  AddAnimation(StartRoutine(RunAfterFrame([self] {
    if (Card* c = self.get())
      if (c->OnReverseAnimationFinishCB) c->OnReverseAnimationFinishCB();
  })));
}

void Card::RotateCard(float time) {
  ResetCardPositionAndRotation();
  TweenAnimator* tweens = TweenAnimator::instance;
  if (!tweens) {
    FlipCard();
    FinishFlipCardAnim();
    return;
  }
  engine::WeakRef<Card> self(this);
  // time covers the whole turn: with 0.1 the first tween runs for 0.05 to 90 degrees, and the
  // second waits 0.05 and takes as long again to reach 180.
  float half = time / 2;
  AddAnimation(tweens->RunRotationAnimation(node(), {0, 90, 0}, half, 0, [self] {
    if (Card* c = self.get()) c->FlipCard();
  }));
  AddAnimation(tweens->RunRotationAnimation(node(), {0, 180, 0}, half, half, [self] {
    if (Card* c = self.get()) c->FinishFlipCardAnim();
  }));
}

void Card::PerspectiveCard(float delay) { StartPerspective(delay, false); }

void Card::PerspectiveCardReversed(float delay) { StartPerspective(delay, true); }

// Both perspective turns run through here; mirrored only reverses the lean. Normally the skew is
// positive while the card narrows and negative while it widens.
void Card::StartPerspective(float delay, bool mirrored) {
  ResetCardPositionAndRotation();
  UpdatePerspective(!mirrored);
  TweenAnimator* tweens = TweenAnimator::instance;
  if (!tweens) {
    set_isReversed(!isReversed());
    skew_ = 0;
    FinishFlipCardAnim();
    return;
  }
  // The card narrows, leaning into the turn, shows its other side, and widens.
  engine::WeakRef<Card> self(this);
  AddAnimation(tweens->RunScaleAnimation(
      node(), {0, 1, 1}, kPerspectiveHalf, delay,
      [self] {
        if (Card* c = self.get()) c->set_isReversed(!c->isReversed());
      },
      [self, mirrored] {
        if (Card* c = self.get()) c->UpdatePerspective(!mirrored);
      }));
  // Queued now but delayed until the narrowing is over, so the side has changed before the card
  // widens. With delay 0 the whole turn takes 0.18.
  AddAnimation(tweens->RunScaleAnimation(
      node(), {1, 1, 1}, kPerspectiveHalf, delay + kPerspectiveHalf,
      [self] {
        if (Card* c = self.get()) {
          c->skew_ = 0;
          RenderingManager::ReleaseMaterial(c->MainImage());
          c->FinishFlipCardAnim();
        }
      },
      [self, mirrored] {
        if (Card* c = self.get()) c->UpdatePerspective(mirrored);
      }));
}

// Derives the lean from the current width: at width 0.8 the skew is 0.2, and from width 0.5 down
// it stays at 0.5. The width is kept at 0.01 or more, so the scale never becomes zero; firstHalf
// decides only the sign.
void Card::UpdatePerspective(bool firstHalf) {
  float w = std::max(node()->localScale().x, 0.01f);
  node()->set_localScale({w, 1, 1});
  float s = std::min(1 - w, 0.5f);
  skew_ = firstHalf ? s : -s;
  RenderingManager::SetSkew(MainImage(), skew_);
}

// ---- The magic card -----------------------------------------------------------

void Card::ExtractCard(Node* target) {
  // A card in a column first rises by 147, a full card height, to come clear of its neighbours.
  // Elsewhere the lift has no height and no duration.
  ResetCardPositionAndRotation();
  Vec3 at = node()->position();
  Node* parent = node()->parent();
  bool inColumn = parent && parent->GetComponent<Tableau>();
  float liftTime = inColumn ? 0.2f : 0.f;
  Vec3 lifted = inColumn ? Vec3{at.x, at.y + 147, at.z} : at;
  engine::WeakRef<Card> self(this);
  engine::WeakRef<Node> dest(target);
  auto fly = [self, dest] {
    if (Card* c = self.get()) c->ExtractFlight(dest.get());
  };
  TweenAnimator* tweens = TweenAnimator::instance;
  if (!tweens) {
    if (isReversed()) set_isReversed(false);
    fly();
    return;
  }
  // The turn takes 0.1 and starts when the lift ends. The second move goes to the same spot and
  // merely holds the card there for 0.2, so the turn is over before the flight begins.
  if (isReversed()) {
    tweens->RunMoveAnimation(node(), lifted, liftTime, 0, [self] {
      if (Card* c = self.get())
        if (c->isReversed()) c->RotateCard(0.1f);
    });
    tweens->RunMoveAnimation(node(), lifted, 0.2f, liftTime, fly);
  } else {
    tweens->RunMoveAnimation(node(), lifted, liftTime, 0, fly);
  }
}

void Card::ExtractFlight(Node* target) {
  // Read before the card goes to the undo holder: PrepareMoveCard needs the old pile to refresh a
  // waste the card has left, and RefreshEnable needs it to thaw a column.
  previousParent = node()->parent();
  SetReturnPoint(target, {0, 0, 0});
  if (Node* holder = BoardLinks::UndoHolder()) node()->SetParent(holder, true);
  MoveCard(0.3f, [] { BoardLinks::UnlockBoard(); });
}

// ---- Tapping -------------------------------------------------------------------

void Card::OnPointerClick() {
  Node* parent = node()->parent();
  if (!IsPlayPile(parent)) {
    Draggable* carrier = AsCard(parent);
    // The tapped card may be hanging under a card that shakes with its run. Ending that shake
    // hands the run back to the pile, which is why the parent is read again below.
    if (!carrier || !carrier->isShaking) return;
    carrier->StopCardAnim();
  }
  // Something is still in flight while the undo holder has a child, so the tap is ignored.
  if (BoardLinks::UndoHolderBusy()) return;
  parent = node()->parent();
  if (!IsPlayPile(parent)) {
    CastNext();
    return;
  }
  if (ItIsOtherTopWasteCard()) {
    ShakeOnly();
    return;
  }
  if (AutofitCard::instance && AutofitCard::instance->TryAutoFitCard(this)) return;
  CastNext();
  ShakeCardAnim();
}

// Unlike ShakeCardAnim, this gathers no cards and freezes no layout, so the cards covering this
// one in the waste stay put. The resting place is kept in home because RestorePosition resets only
// the top card of a waste.
void Card::ShakeOnly() {
  if (isShaking) return;
  isShaking = true;
  engine::Vec3 home = node()->localPosition();
  engine::WeakRef<Card> self(this);
  auto done = [self, home] {
    if (Card* c = self.get()) {
      c->isShaking = false;
      c->node()->set_localPosition(home);
    }
  };
  if (SoundManager::instance) SoundManager::instance->PlayShakeCardSound();
  if (!TweenAnimator::instance) {
    done();
    return;
  }
  shakeTween_ = TweenAnimator::instance->RunShakeAnimation(node(), kShakeTime, done);
  AddAnimation(shakeTween_);
}

bool Card::ItIsTopWasteCard() const {
  Node* parent = node()->parent();
  return parent && parent->GetComponent<Waste>() && IsLastCard();
}

bool Card::ItIsOtherTopWasteCard() const {
  Node* parent = node()->parent();
  return parent && parent->GetComponent<Waste>() && !IsLastCard();
}

bool Card::IsWasteOtherTopCard() const {
  Node* parent = node()->parent();
  if (!parent || !parent->GetComponent<Waste>() || !BoardLinks::IsShow3()) return false;
  int n = parent->childCount();
  int i = node()->GetSiblingIndex();
  // With 24 cards in the waste these are indexes 22 and 21, the two shown beneath the top card;
  // OnBeginDrag refuses to lift them.
  return i == n - 2 || i == n - 3;
}

void Card::OnBeginDrag(bool withPointer, engine::Vec2 pressPosition) {
  Node* parent = node()->parent();
  if (!parent || !parent->GetComponent<DropZone>() || BoardLinks::UndoHolderBusy() || IsWasteOtherTopCard()) {
    // Makes the OnDrag and OnEndDrag that follow a refused lift return at once.
    canDrag = false;
    return;
  }
  // The order counts: ending a shake gives carried cards back to the pile, ParentCardsBelow then
  // gathers the run, and only after that does the base lift the card, so the run travels with it.
  StopCardAnim();
  ParentCardsBelow();
  Draggable::OnBeginDrag(withPointer, pressPosition);
}

void Card::BackCardToParent() {
  StopCardAnim();
  ResetCardPositionAndRotation();
  Draggable::BackCardToParent();
}
