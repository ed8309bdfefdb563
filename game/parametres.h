#pragma once
// Where a card last rested validly: read by the move classification and the
// undo snapshots, written when a card lands.
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

class Card;

struct Parametres {
  engine::WeakRef<engine::Node> lastParent;
  engine::Vec3 lastPosition{0, 0, 0};
  int lastChildOrder = -1;
  bool isReverse = true;
  // The face-up card this card lay on in a column and that its last move left
  // uncovered; empty when that card was turned over or the card came from elsewhere.
  engine::WeakRef<Card> lastCardAbove;
};
