/*
 * Replays search steps on its own SearchState and records the taps and card moves they take. add()
 * either parks a stock card in held_ or first sends home the held card the step depends on, then
 * play() pushes the moves and applies the step. While cards are held, this board lags behind the
 * search: they are still in the stock and not on the foundations. Steps must therefore arrive in
 * search order, and stock cards are found by card, not by the step's index. finish() plays what is
 * left, held cards included.
 */
#include "line_builder.h"

#include <algorithm>

#include "move_gen.h"

namespace klondike::solver::detail {

namespace {
std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }
}  // namespace

LineBuilder::LineBuilder(const Position& start, int draw) {
  state_.load(start, draw);
  pileOfSuit_.fill(-1);
  for (int f = 0; f < kFoundations; ++f)
    if (!start.foundations[f].empty()) pileOfSuit_[suitOf(start.foundations[f].front())] = f;
}

Pile LineBuilder::foundationPileFor(Card c) {
  // A reference into pileOfSuit_, so the assignment below both records the choice and ends the
  // loop: with piles 0 and 2 in use, a new suit gets 1.
  int& pile = pileOfSuit_[suitOf(c)];
  for (int f = 0; f < kFoundations && pile < 0; ++f)
    if (std::find(pileOfSuit_.begin(), pileOfSuit_.end(), f) == pileOfSuit_.end()) pile = f;
  return foundationPile(pile);
}

int LineBuilder::stockIndex(Card c) const {
  for (int i = 0; i < state_.stockSize(); ++i)
    if (state_.stockCard(i) == c) return i;
  return -1;
}

bool LineBuilder::isHeld(Card c) const { return std::find(held_.begin(), held_.end(), c) != held_.end(); }

// Taps until the target is on top of the waste, taking held cards home as
// they come up on the way.
void LineBuilder::tapUntilTop(Card target) {
  // Two passes always suffice; the bound only guards against a bad target.
  for (int guard = 0; guard <= 2 * kCardCount + 2; ++guard) {
    // Looked up again each round, since a held card played below leaves the stock and shifts the
    // cards after it.
    const int index = stockIndex(target);
    if (index < 0 || state_.stockPos() == index + 1) return;
    const int n = state_.stockSize();
    if (state_.stockPos() == n) {
      moves_.push_back({MoveKind::Recycle, Pile::Waste, Pile::Stock, u8(n), kNoCard});
      ++passes_;
      state_.setStockPos(0);
      continue;
    }
    // The last tap of a pass may turn fewer: drawing three with 8 cards and position 6, k is 2 and
    // card 7 comes up.
    const int k = std::min(state_.draw(), n - state_.stockPos());
    const Card top = state_.stockCard(state_.stockPos() + k - 1);
    moves_.push_back({MoveKind::Draw, Pile::Stock, Pile::Waste, u8(k), top});
    state_.setStockPos(state_.stockPos() + k);
    if (top != target && isHeld(top) && state_.fitsFoundation(top)) playHeld(top);
  }
}

void LineBuilder::playHeld(Card c) {
  held_.erase(std::find(held_.begin(), held_.end(), c));
  play({StepKind::StockToFoundation, u8(stockIndex(c)), 0, c});
}

// A held card must be home before a move that builds on it or takes it back.
void LineBuilder::settleBefore(const Step& step) {
  Card needed = kNoCard;
  if (step.kind == StepKind::TableauToFoundation || step.kind == StepKind::StockToFoundation) {
    // Cards of a suit are numbered upwards, so c - 1 is the next lower one; an Ace needs nothing.
    if (rankOf(step.c) > 1) needed = step.c - 1;
  } else if (step.kind == StepKind::FoundationToTableau) {
    needed = step.c;
  }
  if (needed == kNoCard || !isHeld(needed)) return;
  // Lower held cards of the suit go first.
  if (rankOf(needed) > 1) settleBefore({StepKind::StockToFoundation, 0, 0, needed});
  playHeld(needed);
}

void LineBuilder::add(const Step& step) {
  // Drawing more than one, taking a card out changes which others the taps reach, so it cannot
  // wait.
  if (state_.draw() == 1 && step.kind == StepKind::StockToFoundation) {
    held_.push_back(step.c);
    return;
  }
  settleBefore(step);
  play(step);
}

void LineBuilder::play(const Step& step) {
  Step s = step;
  switch (step.kind) {
    case StepKind::TableauToFoundation:
      moves_.push_back({MoveKind::Cards, tableauPile(step.a), foundationPileFor(step.c), 1, step.c});
      break;
    case StepKind::StockToFoundation:
    case StepKind::StockToTableau:
      tapUntilTop(step.c);
      // Read only after the taps, which may have taken held cards from lower in the stock.
      s.a = u8(stockIndex(step.c));
      moves_.push_back({MoveKind::Cards, Pile::Waste,
                        step.kind == StepKind::StockToFoundation ? foundationPileFor(step.c) : tableauPile(step.b),
                        1, step.c});
      break;
    case StepKind::TableauToTableau: {
      // Here step.c is the number of cards, not a card: moving 3 from a column of 7 names
      // cards[4], the deepest of the run.
      const Column& from = state_.column(step.a);
      moves_.push_back({MoveKind::Cards, tableauPile(step.a), tableauPile(step.b), step.c,
                        from.cards[from.size - step.c]});
      break;
    }
    case StepKind::FoundationToTableau:
      moves_.push_back({MoveKind::Cards, foundationPile(pileOfSuit_[step.a]), tableauPile(step.b), 1, step.c});
      break;
  }
  state_.apply(s);
  // An emptied pile is given up, so the next suit to start may take it.
  if (step.kind == StepKind::FoundationToTableau && state_.foundation(step.a) == 0) pileOfSuit_[step.a] = -1;
}

bool LineBuilder::finish() {
  while (!state_.won()) {
    bool played = false;
    for (int i = 0; i < kColumns && !played; ++i) {
      const Card c = state_.column(i).top();
      if (c != kNoCard && state_.fitsFoundation(c)) {
        play({StepKind::TableauToFoundation, u8(i), 0, c});
        played = true;
      }
    }
    if (played) continue;
    int best = -1;
    int bestTaps = 0;
    forEachReachableStockCard(state_, [&](int index, int taps) {
      if (state_.fitsFoundation(state_.stockCard(index)) && (best < 0 || taps < bestTaps)) {
        best = index;
        bestTaps = taps;
      }
    });
    if (best < 0) return false;
    const Card c = state_.stockCard(best);
    // This play() bypasses playHeld(), so the card is struck off here, or held_ would list one
    // that has left the stock.
    if (isHeld(c)) held_.erase(std::find(held_.begin(), held_.end(), c));
    play({StepKind::StockToFoundation, u8(best), 0, c});
  }
  return true;
}

}  // namespace klondike::solver::detail
