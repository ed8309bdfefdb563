#pragma once
// The game scene: builds the whole screen tree of the board and attaches the
// game's managers to it.
namespace engine {
class Scene;
}

class GameScreen {
 public:
  // Layout of the board in layout units of the 720 x 1280 canvas.
  static constexpr float kTopBarHeight = 64;
  static constexpr float kColumnGap = 2;
  static constexpr float kSideMargin = 4;
  static constexpr float kRowGap = 22;
  static constexpr float kBottomBarHeight = 124;

  static void Build(engine::Scene& scene);
};
