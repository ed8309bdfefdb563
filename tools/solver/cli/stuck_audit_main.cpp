// Checks the stuck test against winning lines of seeded random deals: run
// it before landing a new stuck rule. Exits 1 if any board on a winning
// line is called stuck (or a line does not replay), 2 on bad arguments.

#include <cstdio>

#include "arguments.h"
#include "klondike_solver/random_deal.h"
#include "stuck_audit.h"

using namespace klondike::solver;

// Works deal by deal: find a winning line, replay it through the audit, and report the boards the
// stuck test got wrong. The counters feed both the summary and the exit code.
int main(int argc, char** argv) {
  // Starts at 1 because there is no command word, and the empty switch list means every option
  // takes a value.
  cli::Arguments args(argc, argv, 1, {});
  const auto draw = static_cast<int>(args.number("draw").value_or(1));
  const auto deals = static_cast<long long>(args.number("deals").value_or(100));
  const auto seed = static_cast<std::uint64_t>(args.number("seed").value_or(1));
  const auto maxStates = static_cast<std::uint64_t>(args.number("max-states").value_or(1'000'000));
  if (!args.ok() || (draw != 1 && draw != 3) || deals <= 0 || maxStates == 0 || !args.words().empty()) {
    std::fprintf(stderr,
                 "%s\nusage: klondike-stuck-audit [--draw 1|3] [--deals N] [--seed S] [--max-states M]\n"
                 "  finds a winning line for each of the seeded random deals S to S+N-1 with the\n"
                 "  stuck test switched off (within M positions a deal), replays it and runs the\n"
                 "  stuck test on every board along it.\n",
                 !args.ok()             ? args.error().c_str()
                 : args.words().empty() ? "--draw must be 1 or 3, --deals and --max-states positive"
                                        : "unexpected words");
    return 2;
  }

  // One audit serves all deals, so boardsTested() at the end covers the whole run.
  detail::StuckAudit audit(draw, maxStates);
  long long lines = 0;
  long long called = 0;
  long long broken = 0;
  for (long long i = 0; i < deals; ++i) {
    const std::uint64_t s = seed + static_cast<std::uint64_t>(i);
    const auto start = Position::fromDeal(randomDeal(s));
    const std::vector<Move> line = audit.findLine(*start);
    // A deal without a line within the budget gives nothing to test. It counts as neither called
    // nor broken and appears only as deals - lines in the summary.
    if (line.empty()) continue;
    ++lines;
    std::vector<detail::StuckBoard> stuck;
    // A line that fails to replay is counted once here, and any boards already collected in
    // `stuck` are still reported below.
    if (!audit.check(*start, line, stuck)) {
      ++broken;
      std::printf("deal %llu: the winning line does not replay on the solver's board\n",
                  static_cast<unsigned long long>(s));
    }
    for (const detail::StuckBoard& b : stuck) {
      ++called;
      std::printf("deal %llu, after move %d of %zu: called stuck, yet the line wins from here\n%s",
                  static_cast<unsigned long long>(s), b.step, line.size(), b.board.c_str());
    }
    // Redirected output is normally buffered in blocks; flushing shows the findings of a long run
    // as they come.
    std::fflush(stdout);
  }
  // The last seed is seed + deals - 1: seed 1 with 100 deals ends at 100.
  std::printf("draw %d, deals %llu to %llu: %lld winning lines (%lld deals without one within %llu positions), "
              "%llu boards tested, %lld called stuck%s\n",
              draw, static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed) + deals - 1, lines,
              deals - lines, static_cast<unsigned long long>(maxStates),
              static_cast<unsigned long long>(audit.boardsTested()), called,
              broken > 0 ? ", some lines not replayed" : "");
  // Deals without a line don't affect the exit code, so 0 can also mean that few boards were
  // tested; the summary tells how many.
  return called > 0 || broken > 0 ? 1 : 0;
}
