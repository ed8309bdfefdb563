/*
 * Solves a run of consecutive seeds on several threads that claim indexes from one shared atomic
 * counter. A worker writes just the slot it claimed, so the result needs no lock and comes out in
 * seed order whichever thread finishes first.
 */
#include "deal_pool.h"

#include <atomic>
#include <thread>

#include "klondike_solver/random_deal.h"

namespace klondike::dealgen {

DealPool::DealPool(int draw, std::uint64_t maxStates, int threads)
    : draw_(draw), maxStates_(maxStates), threads_(threads < 1 ? 1 : threads) {}

std::vector<Candidate> DealPool::solve(std::uint64_t first, int count) const {
  std::vector<Candidate> out(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  auto work = [&] {
    solver::Solver solver;
    solver::SolveOptions options;
    options.draw = draw_;
    options.maxStates = maxStates_;
    for (int i = next++; i < count; i = next++) {
      Candidate& c = out[static_cast<std::size_t>(i)];
      c.seed = first + static_cast<std::uint64_t>(i);
      c.cards = solver::randomDeal(c.seed);
      const auto position = solver::Position::fromDeal(c.cards);
      solver::SolveResult r = solver.solve(*position, options);
      c.verdict = r.verdict;
      c.moves = std::move(r.moves);
      c.difficulty = {static_cast<int>(c.moves.size()), r.stats.stockPasses, r.stats.states};
    }
  };
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread runs work() as well: with threads_ at 4, three are
  // started here.
  for (int t = 1; t < threads_; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return out;
}

}  // namespace klondike::dealgen
