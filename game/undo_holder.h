#pragma once
// The temporary parent of every card in flight. The board counts as busy while
// it has children. It also remembers the card in the player's hand and reports
// cards that hang in flight without moving.
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

class UndoHolder : public engine::Component {
 public:
  static UndoHolder* instance;
  static engine::Node* undoHolder;

  engine::WeakRef<engine::Node> inHand;
  std::unordered_map<const engine::Node*, engine::Vec3> lastPositions;
  std::unordered_map<const engine::Node*, float> stationaryTime;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void CatchObject(engine::Node* node, bool worldPositionStays);
  bool IsPutdownObject() const;
  bool IsBusy(int limit) const;
};
