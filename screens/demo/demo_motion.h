#pragma once
// The demo's moving parts, all driven by the tween engine: cards sliding back
// and forth with different easing curves, a card turning over with the
// leaning perspective squeeze, a card fading and one spinning.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/resources/sprite.h"
#include "game/enums.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace demo {

// Slides its node between two local positions with one easing curve.
class DemoSlide : public engine::Component {
 public:
  Enums::LerpType curve = Enums::LerpType::lerp;
  engine::Vec3 from, to;
  float duration = 1.2f;
  float pause = 0.3f;

  void Start() override;

 private:
  void Go(bool forward);
};

// Turns its card over and back: the width narrows to nothing while the
// picture leans into the turn, the picture swaps, and the width comes back
// leaning the other way.
class DemoTurn : public engine::Component {
 public:
  engine::Image* picture = nullptr;
  std::shared_ptr<engine::Sprite> face, back;
  float halfTime = 0.3f;
  float pause = 0.9f;

  void Start() override;

 private:
  void FirstHalf();
  void SecondHalf();
  void Lean(bool firstHalf);
  void Flip();
  bool faceUp_ = true;
};

// Fades an opacity group down and up again.
class DemoFade : public engine::Component {
 public:
  engine::CanvasGroup* group = nullptr;
  float low = 0.2f, time = 0.8f;
  void Start() override;

 private:
  void Go(bool down);
};

// Spins its node once around, then breathes its scale, and again.
class DemoSpin : public engine::Component {
 public:
  float spinTime = 1.4f, breatheTime = 0.5f;
  void Start() override;

 private:
  void Spin();
  void Breathe(bool grow);
};

// Writes the screen size and the frame number with the debug overlay.
class DemoHud : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace demo
