// Solving speed on fixed seeded deals. The full table of shares and
// percentiles comes from `klondike-solver bench`; this keeps an eye on the
// cost per deal and per stuck test in the usual benchmark form.

#include <benchmark/benchmark.h>

#include <vector>

#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"

namespace {

using namespace klondike::solver;

std::vector<Position> deals(int count) {
  std::vector<Position> out;
  for (int i = 1; i <= count; ++i) out.push_back(*Position::fromDeal(randomDeal(static_cast<std::uint64_t>(i))));
  return out;
}

void BM_SolveSeededDeals(benchmark::State& state) {
  const auto positions = deals(50);
  SolveOptions options;
  options.draw = static_cast<int>(state.range(0));
  options.maxStates = 50'000;
  Solver solver;
  std::uint64_t states = 0;
  for (auto _ : state) {
    for (const Position& p : positions) {
      const SolveResult r = solver.solve(p, options);
      states += r.stats.states;
      benchmark::DoNotOptimize(r.verdict);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 50);
  state.counters["states/s"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveSeededDeals)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_EasyDeal(benchmark::State& state) {
  // Seed 2 is won after a short search drawing one: about what a hint costs
  // on an ordinary board.
  const Position p = *Position::fromDeal(randomDeal(2));
  SolveOptions options;
  Solver solver;
  for (auto _ : state) benchmark::DoNotOptimize(solver.solve(p, options).moves.size());
}
BENCHMARK(BM_EasyDeal)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
