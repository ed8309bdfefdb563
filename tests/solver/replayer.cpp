/*
 * Keeps every pile as a plain vector with its top card at the back and plays player moves on them
 * one at a time. A card move runs in two halves: take lifts the cards off one pile, then put
 * checks them against the other. Errors travel as strings, an empty one meaning success, so the
 * first refusal ends a replay and says why. Draws and turning back the waste are handled in play
 * itself.
 */
#include "replayer.h"

#include <bitset>

namespace klondike::solver::testing {

Replayer::Replayer(const Position& start, int draw)
    : draw_(draw),
      tableau_(start.tableau),
      faceDown_(start.faceDown),
      stock_(start.stock),
      waste_(start.waste),
      foundations_(start.foundations) {}

// Out-of-range values set no bit, so 52 cards with one repeated or out of range leave at least one
// bit unset. The early return then leaves all piles empty.
Replayer::Replayer(std::span<const Card> dealOrder, int draw) : draw_(draw) {
  std::bitset<kCardCount> seen;
  for (Card c : dealOrder)
    if (c < kCardCount) seen.set(c);
  if (dealOrder.size() != kCardCount || !seen.all()) return;
  auto next = dealOrder.begin();
  for (int k = 0; k < kColumns; ++k) {
    tableau_[k].assign(next, next + k + 1);
    next += k + 1;
    faceDown_[k] = k;
  }
  // The columns took 1 + 2 + ... + 7 = 28 cards, so 24 remain.
  stock_.assign(next, dealOrder.end());
}

bool Replayer::won() const {
  for (const auto& f : foundations_)
    if (f.size() != 13) return false;
  return true;
}

Position Replayer::position() const {
  Position p;
  p.tableau = tableau_;
  p.faceDown = faceDown_;
  p.stock = stock_;
  p.waste = waste_;
  p.foundations = foundations_;
  return p;
}

// Every check comes before the first change, so a refusal here leaves the board as it was.
std::string Replayer::take(Pile from, int count, std::vector<Card>& cards) {
  if (from == Pile::Waste || isFoundation(from)) {
    auto& pile = from == Pile::Waste ? waste_ : foundations_[pileIndex(from)];
    if (count != 1) return "only one card at a time leaves " + pileName(from);
    if (pile.empty()) return pileName(from) + " is empty";
    cards = {pile.back()};
    pile.pop_back();
    return {};
  }
  if (!isTableau(from)) return "cards cannot be taken from " + pileName(from);
  const int col = pileIndex(from);
  auto& pile = tableau_[col];
  const int size = static_cast<int>(pile.size());
  // Only face-up cards may leave: with "[5C] 9S" the size is 2 and one card is face down, so a
  // count of 2 is refused. An empty column refuses any count.
  if (count < 1 || count > size - faceDown_[col]) return "the run from " + pileName(from) + " is not face up";
  cards.assign(pile.end() - count, pile.end());
  pile.resize(static_cast<std::size_t>(size - count));
  // The card left on top turns face up as soon as it is uncovered.
  if (!pile.empty() && faceDown_[col] == static_cast<int>(pile.size())) --faceDown_[col];
  return {};
}

std::string Replayer::put(Pile to, const std::vector<Card>& cards) {
  // The deepest card of the run, the only one compared with the target; the order within the run
  // is not checked here.
  const Card first = cards.front();
  if (isFoundation(to)) {
    auto& pile = foundations_[pileIndex(to)];
    if (cards.size() != 1) return "a run cannot go onto a foundation";
    // An empty foundation takes an Ace of any suit, and that Ace then fixes the suit of the pile.
    if (pile.empty() ? rankOf(first) != 1
                     : suitOf(pile.back()) != suitOf(first) || rankOf(pile.back()) + 1 != rankOf(first))
      return cardName(first) + " does not fit on " + pileName(to);
    pile.push_back(first);
    return {};
  }
  if (!isTableau(to)) return "cards cannot be put on " + pileName(to);
  auto& pile = tableau_[pileIndex(to)];
  if (pile.empty() ? rankOf(first) != 13
                   : isRed(pile.back()) == isRed(first) || rankOf(pile.back()) != rankOf(first) + 1)
    return cardName(first) + " does not fit on " + pileName(to);
  pile.insert(pile.end(), cards.begin(), cards.end());
  return {};
}

std::string Replayer::play(const Move& m) {
  switch (m.kind) {
    case MoveKind::Draw: {
      if (stock_.empty()) return "draw from an empty stock";
      // With two cards left, drawing three takes two, and the move must say so.
      const auto k = std::min<std::size_t>(static_cast<std::size_t>(draw_), stock_.size());
      if (m.count != k) return "a tap draws " + std::to_string(k) + " cards, not " + std::to_string(m.count);
      for (std::size_t i = 0; i < k; ++i) {
        waste_.push_back(stock_.back());
        stock_.pop_back();
      }
      if (m.card != kNoCard && m.card != waste_.back()) return "the draw shows another card on top";
      return {};
    }
    case MoveKind::Recycle:
      if (!stock_.empty()) return "the waste turns back only when the stock is empty";
      if (waste_.empty()) return "nothing to turn back";
      // Reversing puts the first card drawn back on top, so the next pass shows the same order.
      stock_.assign(waste_.rbegin(), waste_.rend());
      waste_.clear();
      return {};
    case MoveKind::Cards:
      break;
  }
  // Otherwise a lone King lifted from its column and put straight back would pass as a move.
  if (m.from == m.to) return "a move must change piles";
  std::vector<Card> cards;
  if (auto error = take(m.from, m.count, cards); !error.empty()) return error;
  // For a run, the card named is its deepest one, not the top.
  if (m.card != kNoCard && m.card != cards.front()) return "the move grabs another card";
  return put(m.to, cards);
}

namespace {
std::string replayAll(Replayer& board, const std::vector<Move>& moves) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    if (auto error = board.play(moves[i]); !error.empty())
      return "move " + std::to_string(i + 1) + " (" + describe(moves[i]) + "): " + error;
  }
  return board.won() ? std::string{} : "the moves end without a win";
}
}  // namespace

std::string replayWins(const Position& start, int draw, const std::vector<Move>& moves) {
  Replayer board(start, draw);
  return replayAll(board, moves);
}

std::string replayWins(std::span<const Card> dealOrder, int draw, const std::vector<Move>& moves) {
  Replayer board(dealOrder, draw);
  return replayAll(board, moves);
}

}  // namespace klondike::solver::testing
