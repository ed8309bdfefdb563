// The global generator: repeatable from a seed, and the range ends the game relies on.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/util/random.h"

using namespace engine;

namespace {

std::vector<std::uint32_t> Draws(int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::NextUInt());
  return out;
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(1234);
  const auto first = Draws(100);
  Random::InitState(1234);
  EXPECT_EQ(Draws(100), first);
  Random::InitState(1235);
  EXPECT_NE(Draws(100), first);

  Random::InitState(7);
  Draws(10);
  const Random::State saved = Random::state();
  const auto after = Draws(20);
  Random::set_state(saved);
  EXPECT_EQ(Draws(20), after);
}

// The generator is xoshiro128**; these are the published reference outputs
// for the state {1, 2, 3, 4}, so a seed gives the same draws everywhere.
TEST(RandomTest, MatchesTheReferenceGenerator) {
  Random::set_state({1, 2, 3, 4});
  EXPECT_EQ(Draws(6), (std::vector<std::uint32_t>{11520, 0, 5927040, 70819200, 2031721883, 1637235492}));
}

TEST(RandomTest, IntRangeExcludesItsEnd) {
  Random::InitState(99);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
    ASSERT_EQ(Random::Range(0, 1), 0);
    const int neg = Random::Range(-3, -1);
    ASSERT_TRUE(neg == -3 || neg == -2);
  }
  EXPECT_EQ(seen.size(), 5u);
  // Empty and reversed ranges answer min.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, 2), 4);
  // The widest range does not overflow.
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    const int v = Random::Range(lo, hi);
    ASSERT_LT(v, hi);
    (v < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatsStayInTheirClosedRange) {
  Random::InitState(5);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = Random::Range(-2.5f, 7.5f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 7.5f);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
