#include "reference_search.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

#include "replayer.h"

namespace klondike::solver::testing {

const char* referenceVerdictName(ReferenceVerdict v) {
  switch (v) {
    case ReferenceVerdict::Winnable:
      return "winnable";
    case ReferenceVerdict::NotWinnable:
      return "not winnable";
    case ReferenceVerdict::TooBig:
      return "too big";
  }
  return "?";
}

namespace {

// The whole board as bytes: each column as its face-down count, length and
// cards, then stock and waste with their lengths, then the top card of each
// foundation pile (a legal pile is its suit from the Ace up to that card).
// Nothing is left out or sorted, so two boards share a key only when they
// are the same board.
std::string encode(const Position& p) {
  std::string key;
  key.reserve(80);
  auto pile = [&key](const std::vector<Card>& cards) {
    key.push_back(static_cast<char>(cards.size()));
    key.append(cards.begin(), cards.end());
  };
  for (int j = 0; j < kColumns; ++j) {
    key.push_back(static_cast<char>(p.faceDown[j]));
    pile(p.tableau[j]);
  }
  pile(p.stock);
  pile(p.waste);
  for (const auto& f : p.foundations) key.push_back(static_cast<char>(f.empty() ? kNoCard : f.back()));
  return key;
}

Position decode(const std::string& key) {
  Position p;
  std::size_t at = 0;
  auto next = [&] { return static_cast<std::uint8_t>(key[at++]); };
  auto pile = [&](std::vector<Card>& cards) {
    const std::size_t size = next();
    cards.assign(key.begin() + static_cast<std::ptrdiff_t>(at), key.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  };
  for (int j = 0; j < kColumns; ++j) {
    p.faceDown[j] = next();
    pile(p.tableau[j]);
  }
  pile(p.stock);
  pile(p.waste);
  for (auto& f : p.foundations) {
    const Card top = next();
    if (top == kNoCard) continue;
    for (int r = 1; r <= rankOf(top); ++r) f.push_back(makeCard(suitOf(top), r));
  }
  return p;
}

// Every action a player could try on this board, legal or not: taps on the
// stock drawing any number of cards, the turn-back, and every drag of a
// face-up card (with the cards on it) from the waste, a foundation or a
// column onto every other foundation and column. Only the top card can be
// grabbed on the waste and the foundations; whether a move is legal is left
// to the replayer to judge.
std::vector<Move> everyAction(const Position& p) {
  std::vector<Move> moves;
  for (std::uint8_t k = 1; k <= 3; ++k) moves.push_back({MoveKind::Draw, Pile::Stock, Pile::Waste, k, kNoCard});
  moves.push_back({MoveKind::Recycle, Pile::Stock, Pile::Waste, static_cast<std::uint8_t>(p.waste.size()), kNoCard});
  std::vector<std::pair<Pile, std::size_t>> sources{{Pile::Waste, p.waste.empty() ? 0 : 1}};
  for (int i = 0; i < kFoundations; ++i) sources.emplace_back(foundationPile(i), p.foundations[i].empty() ? 0 : 1);
  for (int j = 0; j < kColumns; ++j)
    sources.emplace_back(tableauPile(j), p.tableau[j].size() - static_cast<std::size_t>(p.faceDown[j]));
  auto onto = [&](Pile to) {
    for (const auto& [from, deepest] : sources)
      for (std::size_t count = 1; count <= deepest && from != to; ++count)
        moves.push_back({MoveKind::Cards, from, to, static_cast<std::uint8_t>(count), kNoCard});
  };
  for (int i = 0; i < kFoundations; ++i) onto(foundationPile(i));
  for (int j = 0; j < kColumns; ++j) onto(tableauPile(j));
  return moves;
}

}  // namespace

ReferenceResult referenceWinnable(const Position& start, int draw, std::size_t maxPositions) {
  std::unordered_set<std::string> seen;
  auto finish = [&seen](ReferenceVerdict v) { return ReferenceResult{v, seen.size()}; };
  Replayer here(start, draw);
  if (here.won()) return finish(ReferenceVerdict::Winnable);
  // Boards waiting to be expanded, by promise: cards home count for them,
  // face-down cards against them; equal ones in the order found. The order
  // only makes wins show up sooner: every board found is expanded before a
  // loss is declared.
  auto promise = [](const Position& p) {
    int score = 64;
    for (const auto& f : p.foundations) score += static_cast<int>(f.size());
    for (int down : p.faceDown) score -= 3 * down;
    return static_cast<std::size_t>(std::clamp(score, 0, 127));
  };
  std::vector<std::deque<const std::string*>> waiting(128);
  std::size_t best = promise(start);
  // The lists point into the set, whose keys never move.
  waiting[best].push_back(&*seen.insert(encode(start)).first);
  Replayer trial = here;
  while (true) {
    while (waiting[best].empty())
      if (best-- == 0) return finish(ReferenceVerdict::NotWinnable);
    const Position board = decode(*waiting[best].front());
    waiting[best].pop_front();
    here = Replayer(board, draw);
    for (const Move& m : everyAction(board)) {
      trial = here;  // an illegal move may leave the trial board half played
      if (!trial.play(m).empty()) continue;
      if (trial.won()) return finish(ReferenceVerdict::Winnable);
      const Position next = trial.position();
      const auto [it, added] = seen.insert(encode(next));
      if (!added) continue;
      if (seen.size() > maxPositions) return finish(ReferenceVerdict::TooBig);
      const std::size_t score = promise(next);
      waiting[score].push_back(&*it);
      best = std::max(best, score);
    }
  }
}

}  // namespace klondike::solver::testing
