#pragma once

#include <array>
#include <cstdint>

#include "klondike_solver/card.h"

namespace klondike::solver {

// xoshiro256** seeded through splitmix64: fixed arithmetic, so a seed gives
// the same numbers on every machine and compiler.
class Prng {
 public:
  explicit Prng(std::uint64_t seed);
  std::uint64_t next();
  // Uniform in [0, bound), without modulo bias. bound must be positive.
  std::uint64_t below(std::uint64_t bound);

 private:
  std::array<std::uint64_t, 4> s_{};
};

// A uniformly shuffled deck (Fisher-Yates) in dealing order.
std::array<Card, kCardCount> randomDeal(std::uint64_t seed);

}  // namespace klondike::solver
