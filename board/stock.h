#pragma once
// The stock: tapped to draw one or three cards to the waste, or, once empty,
// to turn the waste back.
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/input/event_handlers.h"

class Waste;
class Card;

class Stock : public engine::Component, public engine::PointerClickHandler {
 public:
  static constexpr float kBusyTime = 0.28f;
  static constexpr float kReturnLockTime = 0.35f;
  static constexpr float kReturnFlightTime = 0.25f;
  static constexpr float kReturnTurnTime = 0.18f;

  engine::WeakRef<engine::Node> stockGraphics;
  engine::WeakRef<Waste> waste;
  // The count label: a node with a text, set by the screen that builds the stock.
  engine::WeakRef<engine::Node> countText;
  bool inAnimation = false;
  bool inRuturn = false;
  // What the count label shows and how opaque it is (read by the label).
  std::string countLabel = "24";
  float countAlpha = 1;
  bool countShown = true;

  Stock();
  void Awake() override;
  void Start() override;

  void OnPointerClick();
  void OnPointerClick(engine::PointerEventData&) override { OnPointerClick(); }
  void GetCard(int count);
  void T();
  void R();
  void RefreshStockState();
  void CheckStockState() { RefreshStockState(); }
  void RefreshCount();
  void HideDeckForShadow();
  void ShowCount(bool show);
  void ResetStockCardsPos();
  void ResetState();
  void ReturnCardsFromWasteToStock();
  void FinishDrawCardAnimation();
  void ReadyFinishForWaste();
  void FinishReturnWasteAnimation();
  int CardCount() const;

 private:
  void ShowCountLabel();
  Waste* FindWaste();
  void StartBusy();
};
