#include "deadlock.h"

#include <array>
#include <cstdint>
#include <memory>

#include "holder_pairs.h"
#include "relaxation.h"
#include "zobrist.h"

namespace klondike::solver::detail {

namespace {

bool stuckNow(const SearchState& s) {
  Relaxation relaxation(s);
  if (!relaxation.allGetHome()) return true;
  return HolderPairs(s, relaxation).lacking();
}

// The answer depends on the board alone: not on the stock pointer, nor on
// a move owed, nor on the order of the columns. The same board comes back
// with another of those often, drawing three especially, so recent answers
// are kept by the board's key, one per slot, the answer in the lowest bit.
// Each thread has its own, on the heap: threads started with a small stack
// have no room for it.
constexpr int kMemoBits = 16;
using Memo = std::array<std::uint64_t, std::size_t{1} << kMemoBits>;
thread_local std::unique_ptr<Memo> memo;

}  // namespace

bool provablyStuck(const SearchState& s) {
  if (!stuckTestOn.load(std::memory_order_relaxed)) return false;
  const std::uint64_t key = s.boardHash() ^ kZobrist.stockPos[s.canonicalStockPos()];
  if (!memo) memo = std::make_unique<Memo>();
  std::uint64_t& slot = (*memo)[key >> (64 - kMemoBits)];
  if ((slot ^ key) >> 1 == 0) return (slot & 1) != 0;
  const bool stuck = stuckNow(s);
  slot = (key & ~std::uint64_t{1}) | (stuck ? 1 : 0);
  return stuck;
}

}  // namespace klondike::solver::detail
