#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace klondike::solver::testing {

// Distinct well-spread 64-bit keys (a splitmix sequence), as position
// hashes look to the tables; the same seed gives the same keys.
inline std::vector<std::uint64_t> spreadKeys(std::size_t count, std::uint64_t seed = 12345) {
  std::vector<std::uint64_t> keys;
  std::uint64_t x = seed;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t r = (x += 0x9E3779B97F4A7C15ULL);
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ULL;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBULL;
    keys.push_back(r ^ (r >> 31));
  }
  return keys;
}

}  // namespace klondike::solver::testing
