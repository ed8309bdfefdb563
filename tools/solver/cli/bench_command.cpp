/*
 * Measures the solver on a run of seeded random deals and prints a summary. The options are read
 * and checked first, then the deals are solved one after another while verdicts, times and states
 * are gathered. The report comes last, since its percentiles need the complete, sorted list of
 * times.
 */
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "arguments.h"
#include "klondike_solver/random_deal.h"
#include "klondike_solver/solver.h"

namespace klondike::solver::cli {

namespace {

// Nearest-rank percentile: it returns a measured time and doesn't interpolate. The input must be
// in ascending order and p above 0. With 10 times and p = 0.5 the index is ceil(5) - 1 = 4, the
// fifth smallest.
double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(i, sorted.size() - 1)];
}

// The peak covers the whole process since it started, not a single deal.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

}  // namespace

int benchCommand(Arguments& args) {
  SolveOptions options;
  options.draw = static_cast<int>(args.number("draw").value_or(1));
  const auto deals = static_cast<int>(args.number("deals").value_or(1000));
  const auto seed = static_cast<std::uint64_t>(args.number("seed").value_or(1));
  options.maxMillis = args.number("budget-ms").value_or(1000);
  options.maxStates = static_cast<std::uint64_t>(args.number("max-states").value_or(0));
  options.threads = static_cast<int>(args.number("threads").value_or(1));
  // Must follow the number() calls above, as a malformed value shows up in ok() only once it has
  // been read. A positive deal count also keeps times.back() and the divisions by n valid below.
  if (!args.ok() || (options.draw != 1 && options.draw != 3) || deals <= 0 || options.threads < 1) {
    std::fprintf(stderr, "bench: %s\n",
                 args.ok() ? "--draw must be 1 or 3, --deals and --threads positive" : args.error().c_str());
    return 2;
  }

  Solver solver;
  std::vector<double> times;
  int counts[3] = {0, 0, 0};
  std::uint64_t states = 0;
  double totalMs = 0;
  std::size_t largestTable = 0;
  for (int i = 0; i < deals; ++i) {
    const auto deal = randomDeal(seed + static_cast<std::uint64_t>(i));
    const auto position = Position::fromDeal(deal);
    const SolveResult r = solver.solve(*position, options);
    // The verdict's numeric value is the index, so names[] below must keep the order of the enum.
    // A value of 3 or more is counted in the last slot, as undecided.
    ++counts[static_cast<int>(r.verdict) < 3 ? static_cast<int>(r.verdict) : 2];
    times.push_back(r.stats.millis);
    states += r.stats.states;
    totalMs += r.stats.millis;
    largestTable = std::max(largestTable, r.stats.tableBytes);
    if (args.has("verbose"))
      std::printf("deal %d: %s states %llu ms %.1f\n", i, verdictName(r.verdict),
                  static_cast<unsigned long long>(r.stats.states), r.stats.millis);
  }
  // percentile() relies on this order, and times.back() is the maximum only because of it.
  std::sort(times.begin(), times.end());

  const double n = deals;
  auto share = [n](int c) { return 100.0 * c / n; };
  // Half-width of a 95% interval for a share measured on n deals.
  auto margin = [n](int c) {
    // n is a double, so this isn't an integer division. For 800 of 1000 deals p is 0.8 and the
    // margin is 196 * sqrt(0.8 * 0.2 / 1000), about 2.48 points.
    const double p = c / n;
    return 100.0 * 1.96 * std::sqrt(p * (1 - p) / n);
  };
  std::printf("draw %d, %d deals from seed %llu, budget %.0f ms per deal, %d thread%s\n", options.draw, deals,
              static_cast<unsigned long long>(seed), options.maxMillis, options.threads,
              options.threads == 1 ? "" : "s");
  std::printf("  %-14s %7s %9s\n", "verdict", "deals", "share");
  const char* names[3] = {"winnable", "not winnable", "undecided"};
  for (int v = 0; v < 3; ++v)
    std::printf("  %-14s %7d %8.2f %% (+-%.2f)\n", names[v], counts[v], share(counts[v]), margin(counts[v]));
  std::printf("  time per deal: median %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms\n",
              percentile(times, 0.5), percentile(times, 0.9), percentile(times, 0.99), times.back());
  // Divides by the summed solver times, not by the running time of the command; the test avoids
  // dividing by a zero total.
  std::printf("  states per second: %.0f (%llu states in %.0f ms)\n",
              totalMs > 0 ? static_cast<double>(states) / totalMs * 1000.0 : 0.0,
              static_cast<unsigned long long>(states), totalMs);
  std::printf("  peak memory: %.1f MB (largest position table %.1f MB)\n", peakMegabytes(),
              static_cast<double>(largestTable) / (1024.0 * 1024.0));
  return 0;
}

}  // namespace klondike::solver::cli
