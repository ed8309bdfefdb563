#include "seated_twins.h"

#include "card_holders.h"
#include "card_masks.h"

namespace klondike::solver::detail {

std::uint64_t holdersTakenByTwins(std::uint64_t seated) {
  constexpr std::uint64_t kLane = 0x1FFF;
  // Clubs whose spade twin is seated too, and diamonds with their heart.
  const std::uint64_t black = seated & kLane & (seated >> 39);
  const std::uint64_t red = (seated >> 13) & kLane & (seated >> 26);
  // A black pair lies on the red cards one rank higher, and the other way.
  const std::uint64_t forBlack = black << 1 & kLane;
  const std::uint64_t forRed = red << 1 & kLane;
  return forBlack << 13 | forBlack << 26 | forRed | forRed << 39;
}

std::uint64_t seatedKey(const SearchState& s) {
  std::uint64_t on = 0;
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    for (int k = 1; k < col.size; ++k)
      if (kHolders[col.cards[k]] >> col.cards[k - 1] & 1) on |= std::uint64_t{1} << col.cards[k];
  }
  return on & card_masks::aboveLowest(s.faceDownMask());
}

}  // namespace klondike::solver::detail
