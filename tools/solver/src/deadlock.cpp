#include "deadlock.h"

#include <array>
#include <cstdint>
#include <memory>

#include "buried_core.h"
#include "holder_pairs.h"
#include "relaxation.h"
#include "zobrist.h"

namespace klondike::solver::detail {

namespace {

bool stuckByCheapRules(const SearchState& s) {
  Relaxation relaxation(s, true);
  if (!relaxation.allGetHome()) return true;
  return HolderPairs(s, relaxation).lacking();
}

bool stuckNow(const SearchState& s) {
  if (stuckByCheapRules(s)) return true;
  // Cards buried for good are looked for in proofs only (a search with
  // shortcuts is after wins, and reaches many more sets of face-down cards
  // than it has lost boards to cut), and again only once the face-down
  // cards differ from those of the last board of this search that passed:
  // asking at every board costs a fifth of the search for few more boards
  // cut. Skipping the test never calls a board stuck.
  if (s.shortcuts()) return false;
  thread_local const SearchState* lastState = nullptr;
  thread_local std::uint64_t lastDown = 0;
  if (&s == lastState && s.faceDownMask() == lastDown) return false;
  if (BuriedCore(s).found()) return true;
  lastState = &s;
  lastDown = s.faceDownMask();
  return false;
}

// The answer depends on the board alone: not on a move owed, nor on the
// order of the columns, and drawing one not on the stock pointer either.
// The same board comes back with another of those often, drawing three
// especially, so recent answers are kept by the board's key, one per slot,
// the answer in the lowest bit. Each thread has its own, on the heap:
// threads started with a small stack have no room for it.
constexpr int kMemoBits = 16;
using Memo = std::array<std::uint64_t, std::size_t{1} << kMemoBits>;
thread_local std::unique_ptr<Memo> memo;

// Drawing three, which stock cards come round depends on where the pointer
// stands, up to a full cycle, and on the order of the stock. Within one search the cards left fix their order, but the memo
// outlives a search, so the order goes into the key too, and a mark for
// the draw: the same board drawing one may be won where drawing three it
// is not.
std::uint64_t drawThreeKey(const SearchState& s) {
  std::uint64_t h = 0x9E37'79B9'7F4A'7C15;
  for (int i = 0; i < s.stockSize(); ++i) h = (h ^ s.stockCard(i)) * 0xFF51'AFD7'ED55'8CCD;
  return h ^ h >> 29;
}

}  // namespace

bool stuckByEveryRule(const SearchState& s) {
  return stuckByCheapRules(s) || (!s.shortcuts() && BuriedCore(s).found());
}

bool provablyStuck(const SearchState& s) {
  if (!stuckTestOn.load(std::memory_order_relaxed)) return false;
  // The board's hash holds the pointer up to a full cycle; drawing one it
  // is taken out again.
  const std::uint64_t key =
      s.draw() == 3 ? s.boardHash() ^ drawThreeKey(s) : s.boardHash() ^ kZobrist.stockPos[s.canonicalStockPos()];
  if (!memo) memo = std::make_unique<Memo>();
  std::uint64_t& slot = (*memo)[key >> (64 - kMemoBits)];
  if ((slot ^ key) >> 1 == 0) return (slot & 1) != 0;
  const bool stuck = stuckNow(s);
  slot = (key & ~std::uint64_t{1}) | (stuck ? 1 : 0);
  return stuck;
}

}  // namespace klondike::solver::detail
