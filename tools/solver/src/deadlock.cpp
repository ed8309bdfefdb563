#include "deadlock.h"

#include <algorithm>
#include <array>

#include "relaxation.h"

namespace klondike::solver::detail {

namespace {

using Mask = Relaxation::Mask;

constexpr Mask kAll = (Mask{1} << kCardCount) - 1;
constexpr Mask bit(Card c) { return Mask{1} << c; }

constexpr Mask kSuitBits = 0x1FFF;
constexpr Mask suitPart(Mask m, int suit) { return m >> (13 * suit) & kSuitBits; }

// Per card, the cards one higher of the other colour, and the lower cards
// of its own suit.
constexpr std::array<Mask, kCardCount> kHolders = [] {
  std::array<Mask, kCardCount> h{};
  for (Card c = 0; c < kCardCount; ++c)
    for (Card y = 0; y < kCardCount; ++y)
      if (rankOf(y) == rankOf(c) + 1 && isRed(y) != isRed(c)) h[c] |= bit(y);
  return h;
}();
constexpr std::array<Mask, kCardCount> kLowerOfSuit = [] {
  std::array<Mask, kCardCount> l{};
  for (Card c = 0; c < kCardCount; ++c)
    for (Card y = 0; y < kCardCount; ++y)
      if (suitOf(y) == suitOf(c) && rankOf(y) < rankOf(c)) l[c] |= bit(y);
  return l;
}();

// Cards that must, at some time, move off the card they lie on onto a
// holder: each lies above a lower card of its own suit, which cannot go
// home before it is uncovered, and lies on a face-down card (or is face
// down itself), so no run based lower down can carry it away. Kings have
// no holder and are left to the relaxation. Only those with one of their
// holders buried under them are kept: that holder is of no use to them
// before they move.
Mask mustMoveAboveAHolder(const SearchState& s) {
  Mask m = 0;
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    const int last = std::min<int>(col.down, col.size - 1);
    if (last < 1) continue;
    Mask seen = bit(col.cards[0]);
    for (int k = 1; k <= last; ++k) {
      const Card c = col.cards[k];
      if ((seen & kLowerOfSuit[c]) != 0 && (seen & kHolders[c]) != 0) m |= bit(c);
      seen |= bit(c);
    }
  }
  return m;
}

// Two cards of one colour and rank that must both take a holder share the
// same two holders. Take the one that moves second: the other moved onto
// a holder before it and covers that holder for good, unless it can get
// home while the second still lies in place. The second then needs the
// other holder, so both holders must be able to become a top in that time.
// When neither order works, one of the two can never move.
bool pairLacksHolder(const SearchState& s, const Relaxation& relaxation) {
  const Mask must = mustMoveAboveAHolder(s);
  // Ranks at which both black or both red cards are in `must`.
  const Mask blackPairs = suitPart(must, 0) & suitPart(must, 3);
  const Mask redPairs = suitPart(must, 1) & suitPart(must, 2);
  for (Mask pairs = blackPairs | redPairs << 13; pairs != 0; pairs &= pairs - 1) {
    const int i = __builtin_ctzll(pairs);
    const bool red = i >= 13;
    const int rank = i % 13 + 1;
    // Clubs 0, diamonds 1, hearts 2, spades 3.
    const std::array<Card, 2> pair{makeCard(red ? 1 : 0, rank), makeCard(red ? 2 : 3, rank)};
    const Mask holders = bit(makeCard(red ? 0 : 1, rank + 1)) | bit(makeCard(red ? 3 : 2, rank + 1));
    bool eitherOrder = false;
    for (int second = 0; second < 2 && !eitherOrder; ++second) {
      const Relaxation::Reach r = relaxation.run(pair[second]);
      const int covered = (r.home & bit(pair[1 - second])) ? 0 : 1;
      eitherOrder = __builtin_popcountll(r.top & holders) > covered;
    }
    if (!eitherOrder) return true;
  }
  return false;
}

}  // namespace

bool provablyStuck(const SearchState& s) {
  const Relaxation relaxation(s);
  if (relaxation.run().home != kAll) return true;
  return pairLacksHolder(s, relaxation);
}

}  // namespace klondike::solver::detail
