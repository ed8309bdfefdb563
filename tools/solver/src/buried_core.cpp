#include "buried_core.h"

#include <algorithm>

#include "card_holders.h"
#include "card_masks.h"
#include "held_in_place.h"
#include "home_at_turn.h"
#include "kept_in_stock.h"
#include "lower_of_suit.h"
#include "places_before_turn.h"
#include "seated_twins.h"
#include "shut_out.h"
#include "stock_leavers.h"
#include "tied_holders.h"

namespace klondike::solver::detail {

// Why a true answer is certain. Take a core C of face-down cards, closed
// downwards in each column, and suppose some card of C is turned one day;
// let t be the first time. A move turns one card, the top face-down card
// of the column it leaves, so at t the top core card c of some column turns
// because the card a lying on it makes its first move: until then nothing
// could leave c without turning it. Before t every card of C is face down:
//  - the cards of C are never a top, and so is a card h whose card x on it
//    never leaves it: x is no King, cannot go home, and has no other holder
//    that can be a top. Where h goes, x goes too. These "covered" cards are
//    gathered until no more turn up;
//  - a card with a lower card of its suit covered never goes home
//    ("homeless");
//  - a covered card is no holder, and neither is a stock or foundation card
//    whose own holders are both covered (it can never reach a column);
//  - drawing three, a stock card leaves only once it comes round, and only
//    when it is a King, can go home, or has a holder left. The stock cards
//    that never come round while only those leave (see StockBeforeTurn)
//    are still in the stock at t: they hold nothing, and neither they nor
//    the cards above them in their suits are home. Those the last round
//    found are tried first as a guess, kept only when all of them are
//    found again with it (see settle);
//  - a card whose first move starts a run (it lies on a face-down card, at
//    the floor, out of sequence, or outside the columns) leaves its place
//    directly: home, a King into an empty column, or onto a holder that is
//    a top then, never one beneath it. A homeless card that is not a King,
//    or one with a lower card of its suit beneath it, has to take a holder
//    on that first move; with none left it never moves;
//  - a homeless card with one holder left at all never leaves that holder
//    before t once on it (it can only be carried along): the holder is
//    covered at t, and cannot go home. So does a stock card with one holder
//    left that cannot go home by t (see HomeAtTurn).
//  - a card that never goes home before t, leaves its place alone and
//    has one holder left, while a lower card of that holder's suit lies
//    beneath it, takes that holder for good before the lower card can go
//    home: the holder never goes home before t (see TiedHolders);
//  - a card that never goes home before t, lying on a card whose other
//    holders can only become tops through cards beneath it, never leaves
//    it either (see HeldInPlace): the card beneath is covered too.
// For each column the cards that must make a move before t are gathered:
// the card on a when a is face down or out of sequence with it, the card
// on any face-down card gathered, and whatever covers the only holder a
// gathered card can take on its first move (or that holder itself, when it
// is in the stock or home). The column is locked when a gathered card has
// no holder left, two gathered cards would stay on the same holder, or a,
// unable to go home at t (homeless, or a lower card of its suit kept
// covered by a gathered card, or a itself covered: a card still lies on
// it, so it moves as a run), finds every holder left covered at t.
// A King that must move before t, and cannot go home on that move, needs
// an empty column then; so does a King that has to reach a column from the
// stock or its foundation, and a itself when it is a King that cannot go
// home at t. Before t no column holding core cards empties, and the first
// other column to empty must see each card that leaves it alone (see
// above) go home or onto a holder outside it: a King there can only go
// home, since no column is empty yet, and a card that is covered, or
// homeless, or has a lower card of its suit beneath it, cannot. When no
// column is empty and none can be the first to empty, such a King locks
// its column. A homeless King, once in a column, stays in the columns until
// t, at the floor of one once it has moved: the Kings that must move, those
// at the floor of a column that may empty, and a when it goes into an empty
// column at t, each need a column of their own among those that may be
// empty some time before t. Such a column holds no core card, and each card
// in it that leaves alone and is no King goes home or onto a holder.
// When a is face down and must go onto one holder at t, the same look is
// taken at the board just before a turns (see ShutOut). The column's own
// face-down cards above c turn before t, and what their turns put into the
// columns for good keeps holders taken at t like pinned cards (see
// LodgedCards); a card that must leave one of them with no holder left
// locks the column.
// A card lying on a holder that must be a top before t, with no other
// holder left, goes home before t; a that is not kept from home at t so far
// may still be unable to get there (see HomeAtTurn), and then takes a
// holder at t like a homeless card. Either locks what it shows locked.
// A column not locked so may still be ruled out by where every card can
// be just before t (see PlacesBeforeTurn). When every column holding core
// cards is locked, no core card is ever the first to turn: none ever turns,
// and the board is lost. Columns that are not locked give up their top core
// card and the rest is tried again.
// When only one column is left open, its top core card c is the one that
// turns at t, and some of what locked() gathered for it holds from then on:
// a homeless card that had to take its only holder left on its first move
// lies on that holder at t, and so does a when it has to go onto its only
// holder left at t. Call such a card pinned. Try the smaller core next,
// with t' its first turn, t < t' (c turned first). A pinned card that is
// still homeless and has no holder left but its own, both as the smaller
// core sees them, cannot leave its holder between t and t': it can neither
// go home nor move onto another card, and where its holder goes it goes
// too. So just before t' the holder has that card on it: no other card
// that stays on its only holder can be there too (a card gathered again is
// not in its own way: it is the same card), the card that moves at t' finds
// it taken, and it is not home. Two pinned cards on one holder show that
// the smaller core never turns. The same holds for each smaller core after
// it, pins from later turns added as they come.
// A homeless card that is no King moves only onto a holder, heading a run
// or carried on one, so once it lies on a holder it lies on one of its two
// until t: a card lying on a holder now, and, with one column left open, a
// homeless card that had to take a holder on its first move before t or
// a itself at t. Two such cards of one colour and rank share their two
// holders, one on each. When both lie on holders now, the holders are
// covered cards like any other: neither is a top before t, nor ever home,
// the first of them to be so needing a twin to leave it, for home or for
// the other one. When a turn seated one of them, and both are still
// homeless as a smaller core sees them, both holders are covered just
// before t', so neither goes home by then, nor the cards
// above them in their suits, and neither takes a at t' (see
// holdersTakenByTwins). And when a at t' has one holder left, the card on
// that holder now, with no other holder left, is home at t' (it left, and could come
// back only onto that holder), and so is every lower card of its suit:
// one of them covered then shows that a never moves.

namespace {

using Mask = std::uint64_t;

using card_masks::bit;

using card_masks::aboveLowest;
using card_masks::fromLowestUp;
using card_masks::holdersOfAll;
using card_masks::kAllCards;
using card_masks::kKings;
using card_masks::withBothHolders;
using card_masks::withHolder;

using card_masks::single;
using card_masks::first;
constexpr bool isKing(Card c) { return (kKings >> c & 1) != 0; }
// The Kings in m, counted without a call (no popcount instruction is assumed).
constexpr int kingsIn(Mask m) {
  return static_cast<int>((m >> 12 & 1) + (m >> 25 & 1) + (m >> 38 & 1) + (m >> 51 & 1));
}


}  // namespace

BuriedCore::BuriedCore(const SearchState& s) : s_(s), stock_(s), lodged_(s) {
  for (int j = 0; j < kColumns; ++j) {
    const Column& col = s.column(j);
    coreTop_[j] = col.down - 1;
    if (col.down > 0) coreColumns_ |= 1U << j;
    if (col.size == 0) continue;
    Card under = col.cards[0];
    Mask seen = bit(under);
    below_[under] = 0;
    for (int k = 1; k < col.size; ++k) {
      const Card c = col.cards[k];
      below_[c] = seen;
      beneath_[c] = under;
      onTop_[under] = bit(c);
      const Mask held = (kHolders[c] >> under & 1) << c;
      onHolder_ |= held;
      if (k > col.down) inSequence_ |= held;
      seen |= bit(c);
      under = c;
    }
    columnMask_[j] = seen;
    if (col.down > 0 && col.down < col.size) onCore_ |= bit(col.cards[col.down]);
  }
  columnCards_ = s.columnsMask();
  onCard_ = columnCards_ & ~s.bottomsMask() & ~kKings;
  onCore_ |= s.faceDownMask() & ~s.bottomsMask();
  alone_ = kAllCards & ~inSequence_;
  core_ = s.faceDownMask();
}

BuriedCore::BuriedCore(const BuriedCore& whole, int j, int height) : BuriedCore(whole) {
  const Column& col = s_.column(j);
  const int top = std::min<int>(height, col.down - 1);
  core_ = 0;
  onCore_ = 0;
  for (int k = 0; k <= top; ++k) core_ |= bit(col.cards[k]);
  for (int k = 1; k <= top + 1 && k < col.size; ++k) onCore_ |= bit(col.cards[k]);
  coreTop_.fill(-1);
  coreTop_[j] = top;
  coreColumns_ = top >= 0 ? 1U << j : 0;
  pins_.clear();
  pinHolders_ = 0;
  seated_ = 0;
  record_ = nullptr;
  aHolder_ = kNoCard;
  shutOutFound_ = false;
  pinsLost_ = 0;
  lean_ = true;
}

Card BuriedCore::cardOn(Card c) const {
  const Mask on = onTop_[c];
  return on != 0 ? first(on) : kNoCard;
}

bool BuriedCore::homeless(Card c) const { return (homeless_ & bit(c)) != 0; }

// Whether its first move starts a run: it is not in a column, at the
// floor, on a face-down card, or not in sequence on the card beneath.
bool BuriedCore::movesAlone(Card c) const { return (alone_ & bit(c)) != 0; }

// Holders that are never covered for good and are in a column or can get
// there.
Mask BuriedCore::reachable(Mask holders) const { return holders & ~noHolder_; }

Mask BuriedCore::liveHolders(Card c) const { return reachable(kHolders[c]); }

// Covered cards, stock cards that never come round, and stock or
// foundation cards other than Kings whose two holders are both among
// those: they never reach a column before the first turn.
void BuriedCore::markNoHolders() {
  const Mask free = withHolder(~(covered_ | unreached_)) | kKings;
  noHolder_ = covered_ | unreached_ | (kAllCards & ~columnCards_ & ~free);
}

// Drawing three, a stock card that can leave before the first turn is a
// King, or can go home then, or has a holder left (one still in the stock
// only once that holder has come round and left: see StockLeavers); those
// that never come round while only such cards leave stay in the stock
// until the turn: they are never home then, nor the cards above them in
// their suits, and hold nothing. True when that found more of them.
bool BuriedCore::markUnreached() {
  if (!stock_.limited()) return false;
  found_ = StockLeavers(s_, stock_, ~noHolder_, homeless_).unreached();
  const Mask more = found_ & ~unreached_;
  if (more == 0) return false;
  unreached_ |= more;
  return true;
}

// Each round starts from a guess at the stock cards that never come round
// before t (those the last round found), taken as true while the rest is
// found, and kept only when every card of it is found again that way;
// cards not found again are dropped and the rest is tried again. A guess
// kept is certain. Each fact found here says that something never happens
// before t (a card comes round, a covered card becomes a top, a homeless
// card goes home, a card with no holder holds one), and each is found
// because that needs another of them to have happened first: a stock card
// comes round only once a card before it or just after it has left, which
// needs a holder that is a top or the way home; a card leaves the card it
// covers only for a holder that is a top, or home once the lower cards of
// its suit are. So none of them can be the first to happen, and none ever
// does. That finds stock cards that keep each other back through the
// columns: a Six that comes round only once the Queen just after it has
// left, while the one King left for that Queen holds a Queen that goes
// home only after the Six.
void BuriedCore::settle() {
  for (Mask guess = guess_;;) {
    settleWith(guess);
    if ((guess & ~found_) == 0) return;
    guess &= found_;
  }
}

// Cards that are never a top before the first turn: the core, and any card
// whose card on it never leaves it (it cannot go home, it is no King, and
// every other holder of it is covered for good or can never reach a
// column). Where such a card goes, the card on it goes too.
void BuriedCore::settleWith(Mask guess) {
  covered_ = core_ | stays_;
  unreached_ = guess;
  found_ = 0;
  const Mask guessHomeless = aboveLowest(guess) | guess;
  // Only a card on a card not yet covered can cover more: that leaves out
  // the cards lying on the core, and a card drops out once the card beneath
  // it is covered.
  Mask open = onCard_ & ~onCore_;
  // Holders a card must take for good before they can go home, and the
  // cards above them in their suits (see TiedHolders).
  Mask tied = 0;
  for (bool grew = true; grew;) {
    grew = false;
    homeless_ = aboveLowest(covered_) | guessHomeless | tied;
    // Twins kept from home that lie on holders now keep both covered until t.
    const Mask twinsOn = holdersTakenByTwins(onHolder_ & columnCards_ & homeless_ & ~kKings) & ~covered_;
    if (twinsOn != 0) {
      covered_ |= twinsOn;
      grew = true;
      continue;
    }
    markNoHolders();
    // A card with both holders left, or with one that is not the card it
    // lies on, keeps nothing covered.
    const Mask live = kAllCards & ~noHolder_;
    const Mask some = withHolder(live);
    const Mask oneLeft = some & ~withBothHolders(live);
    const Mask mayCover = ~some | (oneLeft & onHolder_);
    for (Mask m = (homeless_ | covered_) & open & mayCover; m != 0; m &= m - 1) {
      const Card x = first(m);
      const Card h = beneath_[x];
      if ((covered_ & bit(h)) || reachable(kHolders[x] & ~bit(h)) != 0) continue;
      covered_ |= bit(h);
      open &= ~bit(x);
      grew = true;
    }
    if (grew) continue;
    const Mask movers = homeless_ & oneLeft & onCard_ & alone_;
    const Mask moreTied = movers != 0 ? TiedHolders::find(movers, below_, noHolder_) & ~homeless_ : 0;
    if (moreTied != 0) {
      tied |= fromLowestUp(moreTied);
      grew = true;
      continue;
    }
    // Unless its other holders can only be tops through the cards beneath
    // it (see HeldInPlace): asked once the rule above finds no more.
    // Only a card with a holder left out of the columns is asked.
    // One that could not with all this round found is not asked in later
    // rounds: smaller cores cover less, so it could not there either (and
    // a card not asked never makes a board stuck).
    const Mask mayStay = withHolder(~columnCards_ & ~noHolder_) & ~cannotStay_;
    Mask asked = 0;
    for (Mask m = (homeless_ | covered_) & open & mayStay; m != 0; m &= m - 1) {
      const Card x = first(m);
      const Card h = beneath_[x];
      const Mask others = reachable(kHolders[x] & ~bit(h));
      if ((covered_ & bit(h)) || others == 0) continue;
      asked |= bit(x);
      if ((others & columnCards_ & ~below_[x]) != 0) continue;
      // Nor one out of the columns that can come onto a card in another.
      if (HeldInPlace::holdersOf(others & ~columnCards_) & columnCards_ & ~below_[x] & ~noHolder_) continue;
      if (!HeldInPlace(s_).staysOn(x, below_[x], others, noHolder_, homeless_ | covered_)) continue;
      covered_ |= bit(h);
      open &= ~bit(x);
      grew = true;
    }
    if (!grew) cannotStay_ |= asked;
  }
  // Stock cards left behind only take places and holders away; the cards
  // kept covered are not asked again.
  while (markUnreached()) {
    homeless_ |= aboveLowest(unreached_) | unreached_;
    markNoHolders();
  }
}

// Whether the card, leaving its place alone before t, can get out of its
// column without an empty column: onto a holder that is not beneath it, or
// home when nothing keeps it from there.
bool BuriedCore::canLeaveForGood(Card c) const {
  if (!isKing(c) && (liveHolders(c) & ~below_[c]) != 0) return true;
  return !homeless(c) && !(covered_ & bit(c)) && !(kLowerOfSuit[c] & below_[c]);
}

// Whether the column can be the first to empty before t.
bool BuriedCore::mayEmpty(int j) const {
  if (coreTop_[j] >= 0) return false;
  for (Mask m = columnMask_[j] & alone_; m != 0; m &= m - 1)
    if (!canLeaveForGood(first(m))) return false;
  return true;
}

bool BuriedCore::emptyColumnPossible() {
  if (emptyPossible_ < 0) {
    emptyPossible_ = 0;
    for (int j = 0; j < kColumns && emptyPossible_ == 0; ++j)
      if (s_.column(j).size == 0 || mayEmpty(j)) emptyPossible_ = 1;
  }
  return emptyPossible_ != 0;
}

// Whether the homeless Kings given, with those at the floor of columns that
// may empty and `more` besides, outnumber those columns.
bool BuriedCore::tooManyKings(Mask kings, int more) {
  if (freeColumns_ < 0) {
    freeColumns_ = 0;
    floorKings_ = 0;
    for (int j = 0; j < kColumns; ++j) {
      const Column& col = s_.column(j);
      if (coreTop_[j] >= 0) continue;
      bool free = true;
      for (Mask m = columnMask_[j] & alone_ & ~kKings; m != 0 && free; m &= m - 1) free = canLeaveForGood(first(m));
      if (!free) continue;
      ++freeColumns_;
      if (col.size > 0 && isKing(col.cards[0]) && homeless(col.cards[0])) floorKings_ |= bit(col.cards[0]);
    }
  }
  return kingsIn(kings | floorKings_) + more > freeColumns_;
}

bool BuriedCore::locked(int j) {
  const Column& col = s_.column(j);
  const Card a = col.cards[coreTop_[j] + 1];
  aHolder_ = kNoCard;
  // A King moves at t home or into an empty column.
  const bool aKing = isKing(a);
  const bool aHomeAtT = aKing && !homeless(a) && !(kLowerOfSuit[a] & below_[a]);
  if (aKing) return !aHomeAtT && (!emptyColumnPossible() || tooManyKings(0, 1));
  Mask kings = 0;  // homeless Kings that must move
  std::array<Card, kCardCount> list;  // filled before it is read
  int listed = 0;
  Mask gathered = 0;
  auto gather = [&](Card x) {
    if (x == kNoCard || (gathered & bit(x))) return;
    gathered |= bit(x);
    list[listed++] = x;
  };
  // The holder h is a top when some gathered card, or a, moves onto it;
  // true when the card on it can never leave.
  auto needTop = [&](Card h) {
    if (!inColumn(h)) {
      gather(h);  // it has to come out of the stock or down first
      return false;
    }
    gather(cardOn(h));
    return stuckOn(cardOn(h), h);
  };
  const Card onA = cardOn(a);
  if (onA != kNoCard && ((s_.faceDownMask() & bit(a)) || !(kHolders[onA] & bit(a)))) gather(onA);
  Mask taken = 0;  // holders kept covered until t
  bool aNeeded = false;
  for (int done = 0;;) {
    for (; done < listed; ++done) {
      const Card y = list[done];
      if (s_.faceDownMask() & bit(y)) gather(cardOn(y));
      // A card that may first travel on a run based beneath it is left
      // alone. A lower card of its suit beneath it keeps it from going home
      // on its first move, but only a covered card keeps it from going home
      // later.
      if (isKing(y)) {
        // Out of a column it has to get into one; in a column it can only
        // go home or into an empty column.
        const bool home = inColumn(y) && !homeless(y) && !(kLowerOfSuit[y] & below_[y]);
        if (!home && !emptyColumnPossible()) return true;
        if (homeless(y)) kings |= bit(y);
        continue;
      }
      if (!movesAlone(y)) continue;
      bool never = homeless(y);
      if (!never && !(kLowerOfSuit[y] & below_[y])) {
        // A stock card with one holder left that cannot go home by t
        // stays on that holder like a homeless card.
        if (inColumn(y) || !single(liveHolders(y)) || !HomeAtTurn(s_).ruledOut(y, homeless_ | covered_, noHolder_))
          continue;
        never = true;
      }
      const Mask live = liveHolders(y);
      const Mask options = live & ~below_[y];
      if (options == 0) return true;
      if (seatRecord_ != nullptr && homeless(y)) *seatRecord_ |= bit(y);
      if (!single(options)) continue;
      if (needTop(first(options))) return true;
      if (live == options && never) {
        if ((taken & options) || (pinHolders_ & options & ~pins_.holderOf(y) & ~lodged_.takenBy(y))) return true;
        taken |= options;
        if (record_ != nullptr) record_->pin(y, first(options));
      }
    }
    if (kings != 0 && tooManyKings(kings, 0)) return true;
    const Mask held = taken | pinHolders_ | twinHeld_;
    const bool noHome = homeless(a) || (kLowerOfSuit[a] & held) != 0 || ((held | covered_) & bit(a)) != 0;
    if (!noHome) return false;
    const Mask options = liveHolders(a) & ~below_[a] & ~held;
    if (options == 0) return true;
    if (seatRecord_ != nullptr && homeless(a)) *seatRecord_ |= bit(a);
    if (!single(options) || aNeeded) return false;
    aNeeded = true;
    if (record_ != nullptr) record_->pin(a, first(options));
    aHolder_ = first(options);
    if (needTop(first(options))) return true;
    if (homeByTurnHeld(first(options), held)) return true;
    if (done == listed) return false;
  }
}

// A face-down a that must go onto one holder at t: the board just before
// it turns (see ShutOut).
bool BuriedCore::downTooLong(int j, const PlacesBeforeTurn& places) {
  const Column& col = s_.column(j);
  const int k = coreTop_[j] + 1;
  // The card on a must be face up: it is the one to move as a turns.
  if (aHolder_ == kNoCard || k + 1 != col.down || col.size <= col.down) return false;
  const Card a = col.cards[k];
  const ShutOut shut(s_, noHolder_, homeless_);
  bool found = false;
  const Mask beforeTurn = shut.beforeTurn(aHolder_, found);
  const Mask noHolder = shut.whileDown(a, beforeTurn);
  const Card onA = col.cards[k + 1];
  if (places.ruledOut(onA, covered_ | bit(a), homeless_, noHolder)) return true;
  // With only home left for the card on a, the cards on it decide.
  if (found && !(kHolders[onA] & ~noHolder)) shutOutFound_ = true;
  return false;
}

// Whether a, not yet kept from home at t, cannot go home then after all;
// then it has to take a holder at t like a homeless card (see HomeAtTurn).
bool BuriedCore::homeBlocked(Card a) {
  if (isKing(a) || homeless(a) || (covered_ & bit(a))) return false;
  // With two holders left it has a choice at t either way.
  const Mask options = liveHolders(a) & ~below_[a] & ~pinHolders_;
  if (options != 0 && !single(options)) return false;
  return HomeAtTurn(s_).ruledOut(a, homeless_ | covered_, noHolder_) ||
         keptFromHomeByStock(s_, stock_, a, ~noHolder_, homeless_) ||
         homeTakenBySoleHolder(a);
}

// Whether the card on h, the one holder left for a at t, has to be home
// at t and cannot: with no other holder left it is home at t (it left h,
// and could only come back onto h), and so is every lower card of its
// suit, while `held` are covered at t.
bool BuriedCore::homeByTurnHeld(Card h, Mask held) const {
  if (!inColumn(h)) return false;
  const Card y = cardOn(h);
  if (y == kNoCard || rankOf(y) == 13 || (liveHolders(y) & ~bit(h))) return false;
  return ((kLowerOfSuit[y] | bit(y)) & held) != 0;
}

// Whether y, lying on the holder h that must be a top before t, can never
// leave it: it has no other holder left, so it goes home before t, and it
// cannot (see HomeAtTurn).
bool BuriedCore::stuckOn(Card y, Card h) {
  if (y == kNoCard || isKing(y) || (liveHolders(y) & ~bit(h))) return false;
  if (homeless(y) || (covered_ & bit(y))) return true;
  return HomeAtTurn(s_).ruledOut(y, homeless_ | covered_, noHolder_);
}

// Whether the pins of a turn of the column could still hold with its own
// core cards alone left face down, and take a holder that a core card of
// it moving at a later turn (one above its lowest) could need: a pinned
// card kept from home by one of those core cards, on such a holder.
bool BuriedCore::pinsHoldersBelow(int j, const HolderPins& pins) const {
  if (coreTop_[j] < 1) return false;
  const Column& col = s_.column(j);
  const Card c = col.cards[coreTop_[j]];
  const Mask own = below_[c] | bit(c);
  return (pins.holdersOf(aboveLowest(own)) & holdersOfAll(own & ~bit(col.cards[0]))) != 0;
}

// Flattened: locked(), settle() and the rest of this file are inlined into
// the one loop over smaller cores.
[[gnu::flatten]] bool BuriedCore::found() {
  const PlacesBeforeTurn places(s_, inSequence_, onTop_);
  HolderPins scratch;
  HolderPins turn;  // what the turn of the first column left open pins
  while (core_ != 0) {
    settle();
    emptyPossible_ = -1;
    freeColumns_ = -1;
    pinHolders_ = 0;
    if (!pins_.empty()) {
      bool clash = false;
      pinHolders_ = pins_.keep([&](Card x, Card h) { return homeless(x) && !(liveHolders(x) & ~bit(h)); }, clash);
      if (clash) return true;
    }
    // Only homeless cards on face-down cards above a core have to leave
    // them before it turns.
    const Mask leaving = s_.onDownMask() & ~onCore_ & homeless_;
    // Homeless cards on a holder now stay on one until t, and so do those a
    // turn of an earlier round sent onto one, while they stay homeless.
    seated_ &= homeless_;
    twinHeld_ = holdersTakenByTwins((seated_ | (onHolder_ & columnCards_)) & homeless_ & ~kKings);
    unsigned open = 0;
    Mask turnSeated = 0;
    unsigned pinning = 0;  // open columns whose turn would pin a card above more core cards
    for (unsigned rest = coreColumns_; rest != 0; rest &= rest - 1) {
      const int j = __builtin_ctz(rest);
      scratch.clear();
      Mask seats = 0;
      record_ = &scratch;
      seatRecord_ = &seats;
      // What this column's own earlier turns lodged stays taken at its turn.
      const Mask pinned = pinHolders_;
      lodged_.clear();
      const Mask leavers = leaving & columnMask_[j];
      bool shut = leavers != 0 && !lodged_.find(leavers, homeless_, noHolder_, below_);
      pinHolders_ |= lodged_.taken();
      shut = shut || locked(j);
      const Card a = s_.column(j).cards[coreTop_[j] + 1];
      const Mask saved = homeless_;
      if (!shut && homeBlocked(a)) {
        homeless_ |= bit(a);
        scratch.clear();
        seats = 0;
        shut = locked(j);
      }
      pinHolders_ = pinned;
      record_ = nullptr;
      seatRecord_ = nullptr;
      shut = shut || places.ruledOut(a, covered_, homeless_, noHolder_) || (aHolder_ != kNoCard && downTooLong(j, places));
      homeless_ = saved;
      if (shut) continue;
      if (open == 0) {
        turn = scratch;
        turnSeated = seats;
      }
      if (!scratch.empty() && pinsHoldersBelow(j, scratch)) pinning |= 1U << j;
      open |= 1U << j;
    }
    if (open == 0) return true;
    if (!single(open)) {
      for (Mask m = pinning & ~pinsLost_; m != 0; m &= m - 1) lostAt_[first(m)] = coreTop_[first(m)];
      pinsLost_ |= pinning;
    }
    guess_ = unreached_;
    // With one column left open, its top core card is the first to turn,
    // and what its turn pins stays pinned while the rest is tried.
    if (single(open)) {
      pins_.add(turn);
      seated_ |= turnSeated;
    }
    // A core of one column gains on the whole one only by what its turns pin.
    if (lean_ && pins_.empty()) return false;
    for (unsigned rest = open; rest != 0; rest &= rest - 1) {
      const int j = __builtin_ctz(rest);
      const Column& col = s_.column(j);
      core_ &= ~bit(col.cards[coreTop_[j]]);
      if (coreTop_[j] + 1 < col.size) onCore_ &= ~bit(col.cards[coreTop_[j] + 1]);
      if (--coreTop_[j] < 0) coreColumns_ &= ~(1U << j);
    }
  }
  return false;
}

}  // namespace klondike::solver::detail
