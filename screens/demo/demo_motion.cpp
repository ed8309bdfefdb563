/*
 * Runs endless demo animations as chains of callbacks: the end of one tween or timer starts the
 * next step. The steps look up the shared TweenAnimator anew, and a chain simply ends when there
 * is none. The easing curve is a field of that animator, not an argument, so Tweens sets it just
 * before a tween starts. DemoHud stands apart and draws a fresh label in each LateUpdate.
 */
#include "screens/demo/demo_motion.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "game/tween/tween_animator.h"

using engine::Vec3;

namespace demo {

namespace {
// Tweens read the curve when they begin, so set it right before each start.
TweenAnimator* Tweens(Enums::LerpType curve) {
  TweenAnimator* t = TweenAnimator::instance;
  if (t) t->animationMethod = curve;
  return t;
}
}  // namespace

void DemoSlide::Start() {
  // Puts the node at the starting end first, since the tween is given only a target.
  node()->set_localPosition(from);
  Go(true);
}

void DemoSlide::Go(bool forward) {
  TweenAnimator* t = Tweens(curve);
  if (!t) return;
  t->RunMoveAnimation(node(), forward ? to : from, duration, 0, [this, forward] {
    // The direction is reversed after the pause, so the node travels from, to, from and so on,
    // resting at both ends.
    if (TweenAnimator* w = TweenAnimator::instance) w->RunTimer(pause, [this, forward] { Go(!forward); });
  }, {}, true);
}

void DemoTurn::Start() {
  if (TweenAnimator* t = TweenAnimator::instance) t->RunTimer(pause, [this] { FirstHalf(); });
}

void DemoTurn::Lean(bool firstHalf) {
  float w = std::max(node()->localScale().x, 0.01f);
  // The lean grows as the card narrows: width 0.7 gives 0.3, while width 0.4 would give 0.6 and is
  // held at 0.5. The second half uses the negative value.
  float skew = std::min(1 - w, 0.5f);
  if (picture) picture->skewFactor = firstHalf ? skew : -skew;
}

void DemoTurn::Flip() {
  faceUp_ = !faceUp_;
  if (picture) picture->sprite = faceUp_ ? face : back;
  // The value and suit symbols are child nodes, so they must be hidden while the back shows.
  for (const auto& child : node()->children()) child->SetActive(faceUp_);
}

void DemoTurn::FirstHalf() {
  TweenAnimator* t = Tweens(Enums::LerpType::lerp);
  if (!t) return;
  // The picture is swapped only when the width has reached 0, where neither the swap nor the
  // change of lean direction can be seen.
  t->RunScaleAnimation(node(), {0, 1, 1}, halfTime, 0, [this] {
    Flip();
    SecondHalf();
  }, [this] { Lean(true); });
}

void DemoTurn::SecondHalf() {
  TweenAnimator* t = Tweens(Enums::LerpType::lerp);
  if (!t) return;
  t->RunScaleAnimation(node(), {1, 1, 1}, halfTime, 0, [this] {
    // Clears any lean left by the last step, so the card rests upright during the pause.
    if (picture) picture->skewFactor = 0;
    if (TweenAnimator* w = TweenAnimator::instance) w->RunTimer(pause, [this] { FirstHalf(); });
  }, [this] { Lean(false); });
}

void DemoFade::Start() { Go(true); }

void DemoFade::Go(bool down) {
  TweenAnimator* t = Tweens(Enums::LerpType::sinerp);
  // Without a group there is nothing to fade, and the chain never starts.
  if (!t || !group) return;
  t->RunFadeAnimation(group, down ? low : 1.f, time, 0, [this, down] { Go(!down); });
}

void DemoSpin::Start() { Spin(); }

void DemoSpin::Spin() {
  TweenAnimator* t = Tweens(Enums::LerpType::hermite);
  if (!t) return;
  // 360 reads back as 0 at the next start, so every turn begins afresh.
  t->RunRotationAnimation(node(), {0, 0, 360}, spinTime, 0, [this] { Breathe(true); });
}

void DemoSpin::Breathe(bool grow) {
  TweenAnimator* t = Tweens(Enums::LerpType::sinerp);
  if (!t) return;
  float s = grow ? 1.2f : 1.f;
  // Growing to 1.2 is followed by shrinking to 1, and only then by the next spin, so a spin begins
  // at normal size.
  t->RunScaleAnimation(node(), {s, s, 1}, breatheTime, 0, [this, grow] {
    if (grow) Breathe(false);
    else Spin();
  });
}

void DemoHud::LateUpdate() {
  engine::Scene* s = scene();
  if (!s) return;
  engine::Vec2 px = s->screenSize();
  // The text size follows the canvas scale but stays at 12 or more: scale 1 gives 18, scale 0.5
  // would give 9 and is raised to 12.
  engine::Overlay::DrawLabel({10, 8, px.x - 20, 40},
                             fmt::format("{}x{} px  scale {:.2f}  frame {}", px.x, px.y, s->scaleFactor(),
                                         s->time().frameCount()),
                             engine::Color{1, 1, 1, 0.9f}, std::max(12.f, 18 * s->scaleFactor()),
                             engine::TextAnchor::LowerLeft);
}

}  // namespace demo
