#include "seated_twins.h"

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

}  // namespace klondike::solver::detail
