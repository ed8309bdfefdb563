#pragma once

#include <array>
#include <cstdint>

#include "holder_pins.h"
#include "lodged_cards.h"
#include "search_state.h"
#include "places_before_turn.h"
#include "stock_before_turn.h"

namespace klondike::solver::detail {

// Face-down cards that can never be turned, found by assuming a set of
// them (the core) stays face down and showing that no card of it can be
// the first to turn. The relaxation misses these: it takes "a card can be
// a top some time" as true for ever, so one holder serves many cards at
// once. Here a card that must move before the first turn, and that once on
// its only possible holder can never leave it again, keeps that holder
// covered until then.
class BuriedCore {
 public:
  explicit BuriedCore(const SearchState& s);
  // The same board with the core one column's face-down cards alone, up
  // to `height`, taken from the core of them all, asked or not (cheaper
  // than starting over). Its found() gives up once no pins are left: such
  // a core gains on the whole one only by what its turns pin.
  BuriedCore(const BuriedCore& whole, int column, int height);

  // True when some face-down cards can never be turned. Certain.
  bool found();
  // After found() said false: whether some cards shut out (see ShutOut)
  // left the card on a face-down card only the way home, an answer that
  // hangs on what lies on that card as well as on which cards are face
  // down.
  bool shutOutFound() const { return shutOutFound_; }
  // After found() said false: the columns, by index, whose turn would have
  // pinned a card for the turns below it, had it been known to come first
  // (see ColumnCores).
  unsigned pinsLost() const { return pinsLost_; }
  // The height of the column's top core card at the first such turn.
  int pinsLostAt(int column) const { return lostAt_[column]; }

 private:
  using Mask = std::uint64_t;

  bool locked(int column);
  bool inColumn(Card c) const { return (columnCards_ >> c & 1) != 0; }
  Card cardOn(Card c) const;
  Mask reachable(Mask holders) const;
  void settle();
  void settleWith(Mask guess);
  void markNoHolders();
  bool markUnreached();
  Mask liveHolders(Card c) const;
  bool homeless(Card c) const;
  bool movesAlone(Card c) const;
  bool canLeaveForGood(Card c) const;
  bool mayEmpty(int column) const;
  bool emptyColumnPossible();
  bool tooManyKings(Mask kings, int more);
  bool downTooLong(int column, const PlacesBeforeTurn& places);
  bool homeBlocked(Card a);
  bool homeTakenBySoleHolder(Card a) const;
  bool pinsHoldersBelow(int column, const HolderPins& pins) const;
  bool stuckOn(Card y, Card h);
  bool homeByTurnHeld(Card h, Mask held) const;

  const SearchState& s_;
  std::array<Mask, kCardCount> below_{};  // the cards beneath it in its column
  std::array<Card, kCardCount> beneath_;  // the card it lies on (read for column cards only)
  Mask onCard_ = 0;  // column cards lying on another card, Kings left out
  Mask columnCards_ = 0;
  Mask alone_ = 0;  // cards whose first move starts a run
  // Face up on a face-up card that holds it: such a card may first move on
  // a run based beneath it.
  Mask inSequence_ = 0;
  std::array<Mask, kCardCount> onTop_{};  // the card lying on it, as a bit; 0 for a top
  Mask core_ = 0;
  Mask onCore_ = 0;  // column cards lying on a core card
  Mask onHolder_ = 0;  // column cards lying on one of their holders, face up or down
  Mask cannotStay_ = 0;  // cards HeldInPlace found free to leave in an earlier round
  Mask covered_ = 0;  // never a top before the first turn, the core included
  Mask homeless_ = 0;  // a lower card of their suit is covered: never home
  Mask noHolder_ = 0;  // never a top in a column before the first turn
  Mask unreached_ = 0;  // stock cards that never come round before it
  Mask stays_ = 0;  // cards taken as never a top before t on top of the core's (see homeTakenBySoleHolder)
  Mask guess_ = 0;  // stock cards guessed never to come round: last round's
  Mask found_ = 0;  // the stock cards the last look at the stock found never to come round
  StockBeforeTurn stock_;
  std::array<int, kColumns> coreTop_{};  // height of the top core card, -1 for none
  unsigned coreColumns_ = 0;  // the columns holding core cards, by index
  std::array<Mask, kColumns> columnMask_{};  // the cards of each column
  int emptyPossible_ = -1;  // whether a column can empty before the first turn; -1 not yet known
  int freeColumns_ = -1;  // columns that may be empty some time before it; -1 not yet known
  Mask floorKings_ = 0;  // homeless Kings at the floor of those columns
  HolderPins pins_;  // cards on a holder for good since an earlier round's turn
  Mask pinHolders_ = 0;  // their holders, taken until the first turn
  LodgedCards lodged_;  // what the column looked at keeps taken, in pinHolders_ meanwhile
  HolderPins* record_ = nullptr;  // where locked() pins what the turn it looks at puts in place
  Mask* seatRecord_ = nullptr;  // where locked() marks the cards that turn sends onto a holder
  Mask seated_ = 0;  // homeless cards on a holder since an earlier round's turn
  Mask twinHeld_ = 0;  // holders kept covered at the turn by seated twins (see holdersTakenByTwins)
  Card aHolder_ = kNoCard;  // the one holder a can take at t, found by locked(); kNoCard for none
  bool shutOutFound_ = false;
  unsigned pinsLost_ = 0;
  std::array<std::int8_t, kColumns> lostAt_{};
  bool lean_ = false;
};

}  // namespace klondike::solver::detail
