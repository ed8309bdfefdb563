#include "deadlock.h"

#include <array>
#include <cstdint>
#include <memory>

#include "buried_core.h"
#include "column_cores.h"
#include "holder_pairs.h"
#include "out_of_stock.h"
#include "pinned_stock.h"
#include "relaxation.h"
#include "shut_out.h"
#include "stock_reach.h"
#include "zobrist.h"

namespace klondike::solver::detail {

namespace {

bool stuckByCheapRules(const SearchState& s, const StockReach& stock) {
  Relaxation relaxation(s, &stock);
  if (!relaxation.allGetHome()) return true;
  return HolderPairs(s, relaxation).lacking();
}

// The last board of this search that passed the buried-card test.
thread_local const SearchState* lastState = nullptr;
thread_local std::uint64_t lastDown = 0;
// With cards shut out there, what lies on the lowest face-up cards counts too.
thread_local bool lastRuns = false;
std::uint64_t downKey(const SearchState& s, bool runs) { return s.faceDownMask() ^ (runs ? ShutOut::runsKey(s) : 0); }
thread_local std::uint64_t lastStock = 0;  // its stock and waste cards

// Sets `passedBuried` when the buried-card test was asked and passed, and
// `runs` when it found cards shut out then.
bool stuckNow(const SearchState& s, const StockReach& stock, bool& passedBuried, bool& runs) {
  if (stuckByCheapRules(s, stock)) return true;
  // Cards buried for good are looked for in proofs only (a search with
  // shortcuts is after wins, and reaches many more sets of face-down cards
  // than it has lost boards to cut), and again only once the face-down
  // cards differ from those of the last board of this search that passed
  // (or, when it found cards shut out, the cards on the lowest face-up
  // ones), or a card of its stock has been pinned on a holder since, or
  // has come out while a lower card of its suit is face down:
  // asking at every board costs a fifth of the search for few more boards
  // cut. Skipping the test never calls a board stuck.
  if (s.shortcuts()) return false;
  if (&s == lastState && downKey(s, lastRuns) == lastDown && !pinnedFromStock(s, lastStock) &&
      !outOfStockAboveDown(s, lastStock))
    return false;
  BuriedCore buried(s);
  if (buried.found()) return true;
  ColumnCores columns(s, buried);
  if (columns.found()) return true;
  passedBuried = true;
  runs = buried.shutOutFound() || columns.shutOutFound();
  lastState = &s;
  lastRuns = runs;
  lastDown = downKey(s, runs);
  lastStock = s.stockMask();
  return false;
}

// The answer depends on the board alone: not on a move owed, nor on the
// order of the columns, nor, unless some stock cards stay out of reach
// drawing three, on the stock's pointer or order (see stockKey). The same
// board comes back with another of those often, drawing three especially,
// so recent answers are kept by the board's key, one per slot, the answer
// in the lowest bit, whether the buried-card test passed in the next, and
// whether it found cards shut out in the third. A board found there that
// passed that test counts as its last pass, as it did when it was asked,
// shut out or not: which boards skip the test then does not hang on
// which answers the slots still hold, and a search resumed sees what one
// run sees. Each thread has its own, on the heap: threads started with a
// small stack have no room for it.
constexpr int kMemoBits = 16;
using Memo = std::array<std::uint64_t, std::size_t{1} << kMemoBits>;
thread_local std::unique_ptr<Memo> memo;
// Mixed into every key, and changed to forget: answers kept under another
// never match again. Cheaper than clearing the slots at every deal.
thread_local std::uint64_t memoSalt = 0;

// When some stock cards stay out of reach drawing three, the answer also
// depends on which cards come round from the start, which the pointer
// decides, and on the stock's order. Within one search the cards left fix
// their order, but the memo outlives a search, so the order goes into the
// key too. Keyed by the cards that come round rather than by the pointer,
// one answer serves every pointer that brings the same ones.
std::uint64_t stockKey(const SearchState& s, const StockReach& stock) {
  std::uint64_t h = stock.atStart() * 0x9E37'79B9'7F4A'7C15;
  for (int i = 0; i < s.stockSize(); ++i) h = (h ^ s.stockCard(i)) * 0xFF51'AFD7'ED55'8CCD;
  return h ^ h >> 29;
}

}  // namespace

void forgetStuckAnswers() {
  std::uint64_t z = memoSalt + 0x9E37'79B9'7F4A'7C15;
  z = (z ^ z >> 30) * 0xBF58'476D'1CE4'E5B9;
  z = (z ^ z >> 27) * 0x94D0'49BB'1331'11EB;
  memoSalt = z ^ z >> 31;
  lastState = nullptr;
  lastDown = 0;
  lastRuns = false;
  lastStock = 0;
}

bool stuckByEveryRule(const SearchState& s) {
  return stuckByCheapRules(s, StockReach(s)) || (!s.shortcuts() && ColumnCores(s).found());
}

bool provablyStuck(const SearchState& s) {
  if (!stuckTestOn.load(std::memory_order_relaxed)) return false;
  const StockReach stock(s);
  std::uint64_t key = s.boardHash() ^ kZobrist.stockPos[s.canonicalStockPos()] ^ memoSalt;
  if (stock.limited()) key ^= stockKey(s, stock);
  if (!memo) memo = std::make_unique<Memo>();
  std::uint64_t& slot = (*memo)[key >> (64 - kMemoBits)];
  if ((slot ^ key) >> 3 == 0) {
    if (slot & 2) {
      lastState = &s;
      lastRuns = (slot & 4) != 0;
      lastDown = downKey(s, lastRuns);
      lastStock = s.stockMask();
    }
    return (slot & 1) != 0;
  }
  bool passedBuried = false;
  bool runs = false;
  const bool stuck = stuckNow(s, stock, passedBuried, runs);
  slot = (key & ~std::uint64_t{7}) | (runs ? 4 : 0) | (passedBuried ? 2 : 0) | (stuck ? 1 : 0);
  return stuck;
}

}  // namespace klondike::solver::detail
