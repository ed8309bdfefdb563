// Easing curves: their values, the clamps that apply (and those that do not),
// the short way round of Clerp, and which curve each LerpType selects.
#include <gtest/gtest.h>

#include "game/tween/mathfx.h"

namespace {

// One call curve(s, e, v) and its result, with s and e the two ends and v the progress. The "lerp
// weights" row reads 4 + (8 - 4) * 0.25 = 5.
struct CurveCase {
  const char* what;
  Mathfx::Curve curve;
  float s, e, v;
  float expected;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

// The tolerance is needed because some expectations are rounded, such as 7.0711 for 10 * sin(pi /
// 4).
TEST_P(CurveValues, Match) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve(c.s, c.e, c.v), c.expected, 1e-3f) << c.what;
}

// Hermite weighs by v * v * (3 - 2v): 0.25 gives 0.0625 * 2.5 = 0.15625, and -0.5 gives 0.25 * 4 =
// 1, hence the far end. Clerp from 10 to 350 sees a gap of 340, more than half a turn, and goes 20
// down instead; its end is therefore -10, not wrapped back to 350.
INSTANTIATE_TEST_SUITE_P(
    Mathfx, CurveValues,
    ::testing::Values(
        CurveCase{"hermite midpoint", &Mathfx::Hermite, 0, 10, 0.5f, 5},
        CurveCase{"hermite quarter is smoothstep", &Mathfx::Hermite, 0, 10, 0.25f, 1.5625f},
        // The clamp is on the curve value: 1.5 gives 2.25 * 0 = 0, so s.
        CurveCase{"hermite past the end gives s", &Mathfx::Hermite, 2, 8, 1.5f, 2},
        CurveCase{"hermite before the start gives e", &Mathfx::Hermite, 0, 10, -0.5f, 10},
        CurveCase{"sinerp midpoint", &Mathfx::Sinerp, 0, 10, 0.5f, 7.0711f},
        // sin(3 pi / 2) = -1 clamps to 0.
        CurveCase{"sinerp clamps its curve value", &Mathfx::Sinerp, 2, 10, 3, 2},
        CurveCase{"coserp midpoint", &Mathfx::Coserp, 0, 10, 0.5f, 2.9289f},
        CurveCase{"coserp end", &Mathfx::Coserp, 4, 10, 1, 10},
        CurveCase{"berp start", &Mathfx::Berp, 0, 10, 0, 0},
        CurveCase{"berp overshoots", &Mathfx::Berp, 0, 10, 0.5f, 10.510158f},
        CurveCase{"berp end", &Mathfx::Berp, 0, 10, 1, 10},
        CurveCase{"berp clamps v", &Mathfx::Berp, 0, 10, 2, 10},
        CurveCase{"lerp is not clamped", &Mathfx::Lerp, 0, 10, 1.5f, 15},
        CurveCase{"lerp weights", &Mathfx::Lerp, 4, 8, 0.25f, 5},
        CurveCase{"smooth is not clamped", &Mathfx::Smooth, 0, 10, -0.5f, -5},
        CurveCase{"clerp inside half a turn", &Mathfx::Clerp, 0, 90, 0.5f, 45},
        // 350 -> 10 goes up through 360, never down through 180.
        CurveCase{"clerp 350 to 10", &Mathfx::Clerp, 350, 10, 0.5f, 360},
        CurveCase{"clerp 10 to 350", &Mathfx::Clerp, 10, 350, 0.5f, 0},
        CurveCase{"clerp 10 to 350 end", &Mathfx::Clerp, 10, 350, 1, -10}));

// Compares function pointers, so two curves that happen to agree at some values cannot be mistaken
// for each other.
TEST(Mathfx, GetAnimationMethodSelectsTheNamedCurveAndLerpForAnythingElse) {
  using L = Enums::LerpType;
  // The last row casts a number that names no curve, to reach the fallback.
  const struct {
    L type;
    Mathfx::Curve curve;
  } cases[] = {
      {L::hermite, &Mathfx::Hermite}, {L::sinerp, &Mathfx::Sinerp}, {L::coserp, &Mathfx::Coserp},
      {L::berp, &Mathfx::Berp},       {L::clerp, &Mathfx::Clerp},   {L::lerp, &Mathfx::Lerp},
      {L::smooth, &Mathfx::Smooth},   {static_cast<L>(42), &Mathfx::Lerp},
  };
  // The printed number tells which row failed.
  for (const auto& c : cases)
    EXPECT_EQ(Mathfx::GetAnimationMethod(c.type), c.curve) << static_cast<int>(c.type);
}

}  // namespace
