#pragma once
// Easing curves. Each takes a start s, an end e and a value v and returns a
// point between them. The tween engine calls them as f(end, start, remaining
// fraction), so a curve that is fast at the start of v is slow at the start
// of a tween and the other way round.
#include "game/enums.h"

class Mathfx {
 public:
  using Curve = float (*)(float s, float e, float v);

  static constexpr float kPi = 3.1415927f;

  static float Clamp01(float x);
  // The clamp applies to the curve value, not to v: v = 1.5 gives s.
  static float Hermite(float s, float e, float v);
  static float Sinerp(float s, float e, float v);
  static float Coserp(float s, float e, float v);
  // Overshoots and bounces back before settling on e.
  static float Berp(float s, float e, float v);
  // Neither of these clamps v.
  static float Lerp(float s, float e, float v);
  static float Smooth(float s, float e, float v);
  // Angles in degrees: goes the short way round across 0/360.
  static float Clerp(float s, float e, float v);

  // lerp and any value that is not a known curve give Lerp.
  static Curve GetAnimationMethod(Enums::LerpType type);
};
