#include "line_builder.h"

#include "move_gen.h"

namespace klondike::solver::detail {

LineBuilder::LineBuilder(const Position& start, int draw) {
  state_.load(start, draw);
  pileOfSuit_.fill(-1);
  for (int f = 0; f < kFoundations; ++f)
    if (!start.foundations[f].empty()) pileOfSuit_[suitOf(start.foundations[f].front())] = f;
}

Pile LineBuilder::foundationPileFor(Card c) {
  int& pile = pileOfSuit_[suitOf(c)];
  if (pile < 0) {
    for (int f = 0; f < kFoundations && pile < 0; ++f) {
      bool taken = false;
      for (int other : pileOfSuit_) taken = taken || other == f;
      if (!taken) pile = f;
    }
  }
  return foundationPile(pile);
}

void LineBuilder::releaseFoundationPile(int suit) {
  if (state_.foundation(suit) == 0) pileOfSuit_[suit] = -1;
}

void LineBuilder::tapUntilTop(int index) {
  const int n = state_.stockSize();
  int pos = state_.stockPos();
  // Two passes always suffice; the bound only guards against a bad index.
  for (int guard = 0; pos != index + 1 && guard <= 2 * n + 2; ++guard) {
    if (pos == n) {
      moves_.push_back({MoveKind::Recycle, Pile::Waste, Pile::Stock, static_cast<std::uint8_t>(n), kNoCard});
      ++passes_;
      pos = 0;
    } else {
      const int k = std::min(state_.draw(), n - pos);
      pos += k;
      moves_.push_back({MoveKind::Draw, Pile::Stock, Pile::Waste, static_cast<std::uint8_t>(k),
                        state_.stockCard(pos - 1)});
    }
  }
}

void LineBuilder::add(const Step& step) {
  switch (step.kind) {
    case StepKind::TableauToFoundation:
      moves_.push_back({MoveKind::Cards, tableauPile(step.a), foundationPileFor(step.c), 1, step.c});
      break;
    case StepKind::StockToFoundation:
      tapUntilTop(step.a);
      moves_.push_back({MoveKind::Cards, Pile::Waste, foundationPileFor(step.c), 1, step.c});
      break;
    case StepKind::StockToTableau:
      tapUntilTop(step.a);
      moves_.push_back({MoveKind::Cards, Pile::Waste, tableauPile(step.b), 1, step.c});
      break;
    case StepKind::TableauToTableau: {
      const Column& from = state_.column(step.a);
      moves_.push_back({MoveKind::Cards, tableauPile(step.a), tableauPile(step.b), step.c,
                        from.cards[from.size - step.c]});
      break;
    }
    case StepKind::FoundationToTableau:
      moves_.push_back({MoveKind::Cards, foundationPile(pileOfSuit_[step.a]), tableauPile(step.b), 1,
                        step.c});
      break;
  }
  state_.apply(step);
  if (step.kind == StepKind::FoundationToTableau) releaseFoundationPile(step.a);
}

bool LineBuilder::finish() {
  while (!state_.won()) {
    bool played = false;
    for (int i = 0; i < kColumns && !played; ++i) {
      const Card c = state_.column(i).top();
      if (c != kNoCard && state_.fitsFoundation(c)) {
        add({StepKind::TableauToFoundation, static_cast<std::uint8_t>(i), 0, c});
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
    add({StepKind::StockToFoundation, static_cast<std::uint8_t>(best), 0, state_.stockCard(best)});
  }
  return true;
}

}  // namespace klondike::solver::detail
