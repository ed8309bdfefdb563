#include "assist/save_manager.h"

SaveManager* SaveManager::instance = nullptr;

// Until snapshots exist, the count tells tests and the undo button how many
// moves could be undone.
void SaveManager::Save(Enums::ControlType) { ++saveCount_; }

void SaveManager::RemoveLastSave() {
  if (saveCount_ > 0) --saveCount_;
}

void SaveManager::ClearSaveList() { saveCount_ = 0; }

void SaveManager::TryUndo() {}
