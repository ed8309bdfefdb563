#pragma once

#include <array>
#include <cstdint>

#include "klondike_solver/card.h"
#include "search_move.h"

namespace klondike::solver::detail {

// Random keys for hashing positions. A tableau card is keyed by itself and
// the card it lies on (or the column floor), and a face-down card adds a key
// of its own, so the hash sees how the cards chain into columns but not
// which column is which: boards that differ only by the order of their
// columns hash alike. One key per pair keeps the table small enough for the
// first-level cache.
struct Zobrist {
  static constexpr int kFloor = kCardCount;  // "lies on the empty column"
  std::array<std::array<std::uint64_t, kCardCount + 1>, kCardCount> column{};
  std::array<std::uint64_t, kCardCount> faceDown{};
  std::array<std::uint64_t, kCardCount> stock{};
  std::array<std::uint64_t, kCardCount + 1> stockPos{};
  std::array<std::array<std::uint64_t, kCardCount + 1>, kDutyKinds> followUp{};
};

// Built by the compiler from a fixed seed: no start-up cost, same keys everywhere.
constexpr Zobrist makeZobrist() {
  Zobrist z;
  std::uint64_t x = 0x6B6C6F6E64696B65ULL;
  auto next = [&x] {
    std::uint64_t r = (x += 0x9E3779B97F4A7C15ULL);
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ULL;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBULL;
    return r ^ (r >> 31);
  };
  for (auto& below : z.column)
    for (auto& key : below) key = next();
  for (auto& key : z.faceDown) key = next();
  for (auto& key : z.stock) key = next();
  for (auto& key : z.stockPos) key = next();
  for (auto& cards : z.followUp)
    for (auto& key : cards) key = next();
  return z;
}

inline constexpr Zobrist kZobrist = makeZobrist();

}  // namespace klondike::solver::detail
