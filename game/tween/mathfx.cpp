/*
 * Computes eased values and picks the curve for a tween: GetAnimationMethod turns a LerpType into
 * a plain function pointer. The curves keep no state, so several tweens can share one.
 */
#include "game/tween/mathfx.h"

#include <cmath>

float Mathfx::Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

float Mathfx::Hermite(float s, float e, float v) { return s + (e - s) * Clamp01(v * v * (3 - 2 * v)); }

float Mathfx::Sinerp(float s, float e, float v) { return s + (e - s) * Clamp01(std::sin(v * kPi * 0.5f)); }

float Mathfx::Coserp(float s, float e, float v) { return s + (e - s) * Clamp01(1 - std::cos(v * kPi * 0.5f)); }

float Mathfx::Berp(float s, float e, float v) {
  // The clamp also keeps the base of pow from going negative, which would give NaN. At w = 0 the
  // factor k is 0, at w = 1 it is 1.
  const float w = Clamp01(v);
  const float k = (std::sin(w * kPi * (0.2f + 2.5f * w * w * w)) * std::pow(1 - w, 2.2f) + w) * (1 + 1.2f * (1 - w));
  return s + (e - s) * k;
}

float Mathfx::Lerp(float s, float e, float v) { return (1 - v) * s + v * e; }

float Mathfx::Smooth(float s, float e, float v) { return s + (e - s) * v; }

// From 350 to 10, d is -340, so the result is 350 + 20 * v and ends at 370, not wrapped to 10.
float Mathfx::Clerp(float s, float e, float v) {
  const float d = e - s;
  if (d < -180) return s + (360 - s + e) * v;
  if (d > 180) return s - (360 - e + s) * v;
  return s + d * v;
}

Mathfx::Curve Mathfx::GetAnimationMethod(Enums::LerpType type) {
  switch (type) {
    case Enums::LerpType::hermite: return &Hermite;
    case Enums::LerpType::sinerp: return &Sinerp;
    case Enums::LerpType::coserp: return &Coserp;
    case Enums::LerpType::berp: return &Berp;
    case Enums::LerpType::clerp: return &Clerp;
    case Enums::LerpType::smooth: return &Smooth;
    case Enums::LerpType::lerp: break;
  }
  return &Lerp;
}
