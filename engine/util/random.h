#pragma once
// The game's one random generator (xoshiro128**). It is seeded from the
// system at start-up; InitState makes a run repeatable. The same seed gives
// the same draws on every platform, since the mapping to ranges is ours and
// not the standard library's. Main thread only.
#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  using State = std::array<std::uint32_t, 4>;

  static void InitState(int seed);
  // The whole generator state, to resume a sequence exactly.
  static State state();
  static void set_state(const State& state);

  // A float from 0 to 1, both ends included.
  static float Value();
  // An int from min to maxExclusive - 1; min itself when the range is empty
  // (maxExclusive <= min).
  static int Range(int min, int maxExclusive);
  // A float from min to max, both ends included.
  static float Range(float min, float max);

  // The next raw 32 bits.
  static std::uint32_t NextUInt();
};

}  // namespace engine
