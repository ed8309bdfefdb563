#pragma once

#include <array>
#include <cstdint>

#include "klondike_solver/card.h"
#include "search_move.h"

namespace klondike::solver::detail {

// Random keys for hashing positions. A tableau card is keyed by itself, the
// card it lies on (or the column floor) and whether it is face up, so the
// hash sees how the cards chain into columns but not which column is which:
// boards that differ only by the order of their columns hash alike.
struct Zobrist {
  static constexpr int kFloor = kCardCount;  // "lies on the empty column"
  std::array<std::array<std::array<std::uint64_t, 2>, kCardCount + 1>, kCardCount> column{};
  std::array<std::uint64_t, kCardCount> stock{};
  std::array<std::uint64_t, kCardCount + 1> stockPos{};
  std::array<std::array<std::uint64_t, kCardCount + 1>, kDutyKinds> followUp{};

  static const Zobrist& keys();
};

}  // namespace klondike::solver::detail
