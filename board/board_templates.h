#pragma once
// The board's node templates: the card ("Prefabs/Card") and the invisible
// extra drop target ("RaycastHelper"). They register themselves at start-up;
// Register is safe to call again.
class BoardTemplates {
 public:
  static constexpr const char* kCard = "Prefabs/Card";
  static constexpr const char* kRaycastHelper = "RaycastHelper";
  static void Register();
};
