#pragma once
// One of the 52 playing cards: identity, face-up and face-down display, the
// tap that sends it to its best place or shakes it, and its two turns (a
// rotation and a flat perspective squeeze).
#include <functional>
#include <string>

#include "board/draggable.h"

namespace engine {
class Image;
}

class Card : public Draggable, public engine::PointerClickHandler {
 public:
  static constexpr float kPerspectiveHalf = 0.09f;

  int cardColor = 0;   // Enums::CardColor
  int cardValue = 1;   // Enums::CardValue, 1 (Ace) .. 13 (King)
  int cardID = 0;      // cardColor * 13 + cardValue - 1
  bool isRed = false;
  bool initialization = false;
  std::function<void()> OnReverseAnimationFinishCB;
  // Picture names of the main image and the three symbols.
  std::string mainSprite, valueSprite, colorSprite, colorBigSprite;
  std::string cardFrontSprite, cardBackSprite;

  // Local places of the value symbol and the small suit symbol, normal (s_)
  // and big (b_) face styles.
  static constexpr engine::Vec3 s_v{-21.5f, 46.5f, 0};
  static constexpr engine::Vec3 b_v{-19, 41.5f, 0};
  static constexpr engine::Vec3 s_c{24, 46.5f, 0};
  static constexpr engine::Vec3 b_c{25, 45, 0};

  // Builds a card node with its decoration children ("value", "color",
  // "colorBig", "valueID"), tag "Card", under parent.
  static Card* CreateCardNode(engine::Node* parent, const std::string& name = "Card");
  // Sets suit, value and id from an id 0..51 and names the card ("♣A").
  void SetIdentity(int id);

  Card();
  void Awake() override;
  void Start() override;

  void set_isReversed(bool reversed) override;
  void SetCard();
  void LoadResources();
  void ReloadTheme();
  void ResetThemeSize();
  void SetBigModel(bool big);
  void VisibleCard(bool visible) override;
  bool visible() const { return visible_; }

  bool IsSingleCard() const { return !CarriesOthers(); }
  bool IsLastCard() const;
  int QueueCount() const;

  void ResetState();
  void ResetActions();
  void RegisterOnReverseAnimationFinishCB(std::function<void()> cb) { OnReverseAnimationFinishCB = std::move(cb); }

  void RotateCard(float time);
  void PerspectiveCard(float delay);
  void PerspectiveCardReversed(float delay);
  void FlipCard();
  void FinishFlipCardAnim();
  void ResetCardPositionAndRotation();
  void UpdatePerspective(bool firstHalf);
  float skew() const { return skew_; }
  // Whether the symbols (value and suits) draw.
  bool SymbolsVisible() const;
  engine::Image* MainImage() const;

  // The magic card's lift, turn and flight to target.
  void ExtractCard(engine::Node* target);

  // A tap on the card: best destination, or a shake.
  void OnPointerClick();
  void OnPointerClick(engine::PointerEventData&) override { OnPointerClick(); }
  void ShakeOnly();
  bool ItIsTopWasteCard() const;
  bool ItIsOtherTopWasteCard() const;
  bool IsWasteOtherTopCard() const;

  using Draggable::OnBeginDrag;
  void OnBeginDrag(bool withPointer, engine::Vec2 pressPosition) override;
  void BackCardToParent() override;

 private:
  void StartPerspective(float delay, bool mirrored);
  void ExtractFlight(engine::Node* target);
  void ApplyFaceVisibility();
  void ApplyPictures();
  void ApplyLeftHand();

  std::string shown_[4];
  bool visible_ = true;
  float skew_ = 0;
};
