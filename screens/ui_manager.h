#pragma once
// The root of the screens: fits the main panel into the safe area, finds the
// named nodes of the screen tree, and resets every game component for a new game.
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"

class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  engine::Node* panel = nullptr;       // the safe-area panel; set by the screen builder
  engine::Node* unsafeArea = nullptr;  // the strip outside the safe area

  void Awake() override;
  void OnDestroy() override;
  // A window resized on the desktop (or a phone turned) fits the panel again.
  void Update() override;

  // The direct child called name of the root (rootNode true) or of the panel.
  engine::Node* FindNode(const std::string& name, bool rootNode) const;
  void SolvingSafeArea();
  void ResetGameState();

 private:
  engine::Vec2 fittedScreen_;
};
