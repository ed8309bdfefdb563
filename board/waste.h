#pragma once
// The waste: the face-up pile of drawn cards, fanned so that up to three
// show. It never accepts a dropped card.
#include <functional>
#include <string>
#include <vector>

#include "board/drop_zone.h"

class Waste : public DropZone {
 public:
  static constexpr float kFanStep = 50;

  std::vector<std::string> inTraveling;
  std::function<void()> OnRefreshAction;
  engine::WeakRef<engine::Node> OnRefreshObject;

  Waste();
  void Awake() override;
  void OnPointerDrop(engine::Node* dragged) override;
  void AssignNewChild(engine::Node* child) override;
  void ActivateExtraZone() override {}

  // Fan offset, in layout units, of the card at cardOrder (0 is the bottom)
  // in a waste of cardOrderMax cards; the card's local position is minus it.
  static engine::Vec3 CardOffset(int cardOrder, int cardOrderMax);
  // Whether the card at position i of n draws itself.
  static bool IsVisibleAt(int i, int n);

  void OnSend(Card* card);
  bool IsReceiving() const { return !inTraveling.empty(); }
  bool InReceiving(const Card* card) const;
  void RefreshChildren();
  void RefreshPos();
  void FollowCard();
  void RegisterOnRefreshWasteAction(std::function<void()> cb, engine::Node* card);
  void ClearRefreshAction();
};
