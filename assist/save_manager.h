#pragma once
// The undo history and the saved game. For now it keeps the kind of the last
// move and the card set; snapshots, undo and the saved file come next.
#include <vector>

#include "engine/core/component.h"
#include "game/enums.h"

class Card;

class SaveManager : public engine::Component {
 public:
  static SaveManager* instance;

  Enums::MoveType lastMove = Enums::MoveType::None;
  bool isUndoing = false;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  void Save(Enums::ControlType type = Enums::ControlType::Normal);
  void RemoveLastSave();
  void ClearSaveList();
  int SaveCount() const { return saveCount_; }
  bool UndoQueuing() const { return false; }
  void TryUndo();
  void SetGameCardsSet(const std::vector<Card*>& cards) { gameCards_ = cards; }
  bool LoadLocalGame() { return false; }
  void RemoveLocalGame() {}
  void SaveLocalGame() {}

 private:
  int saveCount_ = 0;
  std::vector<Card*> gameCards_;
};
