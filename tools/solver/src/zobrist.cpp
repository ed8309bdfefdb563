/*
 * Builds one table of hash keys on the first call and returns that same table afterwards. All keys
 * come from one seeded sequence, so reordering the loops changes them.
 */
#include "zobrist.h"

#include "klondike_solver/random_deal.h"

namespace klondike::solver::detail {

const Zobrist& Zobrist::keys() {
  static const Zobrist table = [] {
    Zobrist z;
    Prng rng(0x6B6C6F6E64696B65ULL);
    for (auto& below : z.column)
      for (auto& faces : below)
        for (auto& key : faces) key = rng.next();
    for (auto& key : z.stock) key = rng.next();
    for (auto& key : z.stockPos) key = rng.next();
    for (auto& cards : z.followUp)
      for (auto& key : cards) key = rng.next();
    return z;
  }();
  return table;
}

}  // namespace klondike::solver::detail
