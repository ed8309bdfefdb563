/*
 * Turns a seed into a shuffled deck, the same seed always giving the same deal. The seed fills the
 * generator's state, whose output is cut down to even draws that drive a Fisher-Yates shuffle.
 */
#include "klondike_solver/random_deal.h"

#include <numeric>

namespace klondike::solver {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Prng::Prng(std::uint64_t seed) {
  // Each call moves seed on, so the words differ and cannot all be zero, a state next() would
  // never leave.
  for (auto& word : s_) word = splitmix64(seed);
}

std::uint64_t Prng::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// bound must not be 0. The limit is a multiple of bound: in 8 bits with bound 52, 255 - 47 = 208 =
// 4 * 52.
std::uint64_t Prng::below(std::uint64_t bound) {
  // Reject the top sliver that would make low values more likely.
  const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
  std::uint64_t x = next();
  while (x >= limit) x = next();
  return x % bound;
}

std::array<Card, kCardCount> randomDeal(std::uint64_t seed) {
  std::array<Card, kCardCount> deck{};
  std::iota(deck.begin(), deck.end(), Card{0});
  Prng rng(seed);
  for (int i = kCardCount - 1; i > 0; --i) {
    const auto j = static_cast<int>(rng.below(static_cast<std::uint64_t>(i) + 1));
    std::swap(deck[i], deck[j]);
  }
  return deck;
}

}  // namespace klondike::solver
