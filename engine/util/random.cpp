/*
 * Produces random numbers from one shared state of four 32-bit words, stepped by the xoshiro128
 * algorithm. The state seeds itself on first use from the random device and the clock; InitState
 * or set_state replaces it to make a sequence repeatable. Value and both Range calls draw through
 * NextUInt, so each call moves the same sequence on.
 */
#include "engine/util/random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Random::State FromSeed(std::uint64_t seed) {
  Random::State s;
  for (int i = 0; i < 4; i += 2) {
    // SplitMix also advances seed, so the second pass gets a different value.
    std::uint64_t v = SplitMix(seed);
    s[i] = static_cast<std::uint32_t>(v);
    s[i + 1] = static_cast<std::uint32_t>(v >> 32);
  }
  // An all-zero state would only ever give zeros.
  if (s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0) s[0] = 1;
  return s;
}

Random::State& Current() {
  static Random::State state = [] {
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    seed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return FromSeed(seed);
  }();
  return state;
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

// Going through 32 bits avoids sign extension: seed -1 becomes 4294967295.
void Random::InitState(int seed) { Current() = FromSeed(static_cast<std::uint32_t>(seed)); }

Random::State Random::state() { return Current(); }

void Random::set_state(const State& state) {
  Current() = state;
  if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) Current()[0] = 1;
}

std::uint32_t Random::NextUInt() {
  State& s = Current();
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  // Saved before s[1] changes; the order of the steps below decides the sequence.
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
  return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The subtraction is done in 64 bits because the span from INT_MIN to INT_MAX overflows an int.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply-and-shift with rejection, so every value is equally likely.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 modulo span. For a span of 6 it is 4, so draws whose low half is 0 to 3 are
    // thrown away and the rest divide evenly. The test against span spares most small ranges the
    // division.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  // The high half lies in 0 to span - 1, so maxExclusive is never returned.
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float min, float max) {
  const float t = Value();
  // Returns max itself, since the sum below could round to a neighbouring float.
  if (t >= 1.0f) return max;
  return min + (max - min) * t;
}

}  // namespace engine
