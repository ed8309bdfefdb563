#pragma once
// Answers questions about the board: where a tapped card should go and which
// column top card can go to a foundation. The search runs over a fresh
// picture of the board every time.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

class Card;
class DropZone;
class Tableau;
class Foundation;

class HintManager : public engine::Component {
 public:
  static HintManager* instance;

  // The board picture, taken at the start of every search.
  std::array<std::vector<Card*>, 7> tableauCards;
  std::array<Card*, 7> topTableauCards{};
  std::array<Card*, 4> topFoundationCards{};
  Card* wasteCard = nullptr;
  std::vector<Card*> stockCards;
  std::array<Tableau*, 7> tableaus{};
  std::array<Foundation*, 4> foundations{};

  // The hint overlay is showing (no hint display yet).
  bool isInHintMode = false;

  void Awake() override;
  void OnDestroy() override;

  void PreProcess();
  Card* GetAutoCollectCard();
  DropZone* GetZoneForCard(Card* card);
  Foundation* DestToFoundation(const Card* card) const;
  Tableau* DestToTableau(const Card* card) const;
  // Whether card may be laid on a column whose top card is top (none: empty).
  static bool CanMoveToTableau(const Card* card, const Card* top);
  static bool CanMoveToCard(const Card* card, const Card* other);
  static bool NextValue(const Card* small, const Card* big);
  bool HasFoundationTarget(const Card* card) const;
};
