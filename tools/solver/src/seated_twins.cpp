#include "seated_twins.h"

#include "card_masks.h"

namespace klondike::solver::detail {

std::uint64_t holdersTakenByTwins(std::uint64_t seated) {
  constexpr std::uint64_t kLane = 0x1FFF;
  // Clubs whose spade twin is seated too, and diamonds with their heart:
  // each pair lies on the two cards of the other colour one rank higher.
  const std::uint64_t black = seated & kLane & (seated >> 39);
  const std::uint64_t red = (seated >> 13) & kLane & (seated >> 26);
  return card_masks::holdersOfAll(black | red << 13);
}

}  // namespace klondike::solver::detail
