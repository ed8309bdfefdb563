// The walk a proof thread takes, once its own search has run out, to a
// position no thread has stored: driven here on one thread against a table
// another search filled, so the path it reports is checked every time, not
// only when thread timing makes a walker the one to win.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "depth_first.h"
#include "klondike_solver/random_deal.h"
#include "line_builder.h"
#include "move_gen.h"
#include "opening.h"
#include "proof_walk.h"
#include "replayer.h"
#include "search_limits.h"
#include "shared_table.h"

namespace klondike::solver::testing {
namespace {

using detail::SearchOutcome;

bool stored(const detail::SharedStateTable& table, const detail::SearchState& s) {
  const detail::PositionKey key = detail::keyOf(s);
  return (key.board != 0 && table.contains(key.board)) || table.contains(key.hash);
}

// Stores every position within `depth` steps of `s`, as a thread that
// searched them would have.
void storeAround(detail::SearchState& s, detail::SharedStateTable& table, int depth) {
  detail::isNew(table, detail::keyOf(s));
  if (depth == 0) return;
  std::vector<detail::Step> steps;
  detail::StepOrder order;
  detail::generateSteps(s, steps, order);
  for (const detail::Step& step : steps) {
    std::vector<std::pair<detail::Step, detail::StepUndo>> played{{step, s.apply(step)}};
    detail::Step safe{};
    while (detail::findSafeStep(s, safe)) played.emplace_back(safe, s.apply(safe));
    storeAround(s, table, depth - 1);
    for (auto it = played.rbegin(); it != played.rend(); ++it) s.undo(it->first, it->second);
  }
}

struct Start {
  std::array<Card, kCardCount> deal;
  Position position;
  detail::SearchState origin;
  std::vector<detail::Step> opening;
};

Start startOf(int seed, int draw) {
  Start st{randomDeal(static_cast<std::uint64_t>(seed)), {}, {}, {}};
  st.position = *Position::fromDeal(st.deal);
  st.origin.setShortcuts(false);
  EXPECT_TRUE(detail::loadStart(st.origin, st.position, draw, st.opening));
  return st;
}

struct WalkCase {
  int seed;
  int draw;
  int storedDepth;  // every position this many steps from the start is stored
};

class WalkThenWin : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkThenWin, AWinSearchedFromWhereTheWalkStoppedReplaysFromTheStart) {
  const WalkCase c = GetParam();
  Start st = startOf(c.seed, c.draw);
  detail::SharedStateTable table(std::size_t{1} << 20);
  storeAround(st.origin, table, c.storedDepth);

  detail::ProofWalk walk(st.origin, st.opening, 0x8CB92BA72F3D8DD7ULL);
  detail::SearchState s;
  detail::StepOrder order;
  detail::DepthFirstSearch search;
  std::vector<detail::Step> line;
  detail::SearchLimits limits;
  limits.maxStates = 200'000;
  // A walk may land where no win lies; the search stores what it saw there,
  // so the next walk goes elsewhere, as the next walk of a thread would.
  SearchOutcome outcome = SearchOutcome::Exhausted;
  for (int walks = 0; walks < 40 && outcome != SearchOutcome::Won; ++walks) {
    ASSERT_TRUE(walk.find(s, table, order)) << "walk " << walks;
    ASSERT_TRUE(!stored(table, s) || detail::playsItselfHome(s)) << "walk " << walks;
    // Everything nearer the start is stored: the walk had to go past it.
    ASSERT_GT(walk.path().size(), st.opening.size() + static_cast<std::size_t>(c.storedDepth));
    detail::RunStats stats;
    outcome = search.run(s, table, limits, order, stats, line);
  }
  ASSERT_EQ(outcome, SearchOutcome::Won);

  detail::LineBuilder builder(st.position, c.draw);
  for (const detail::Step& step : walk.path()) builder.add(step);
  for (const detail::Step& step : line) builder.add(step);
  ASSERT_TRUE(builder.finish());
  EXPECT_EQ(replayWins(st.deal, c.draw, builder.moves()), "");
}

INSTANTIATE_TEST_SUITE_P(ProofWalk, WalkThenWin,
                         ::testing::Values(WalkCase{179, 1, 2}, WalkCase{794, 1, 3}, WalkCase{923, 1, 1},
                                           WalkCase{6, 3, 2}, WalkCase{11, 3, 3}),
                         [](const auto& info) {
                           return "Deal" + std::to_string(info.param.seed) + "Draw" +
                                  std::to_string(info.param.draw) + "Depth" +
                                  std::to_string(info.param.storedDepth);
                         });

TEST(ProofWalk, AWinSearchedBesideAnotherSearchsLineReplaysFromTheStart) {
  // Another search stopped part way and left its line for threads that ran
  // out. Each place found beside it must be new, and once the searches from
  // those places win, the walk's path and the winning line must replay from
  // the start. Everything not searched yet lies beside that line, so
  // following it again and again must reach the win.
  struct Case {
    int seed;
    int draw;
    std::uint64_t before;  // positions the other search stored, short of its win
  };
  for (const Case c : {Case{179, 1, 5'000}, Case{794, 1, 100'000}, Case{22, 3, 15'000}}) {
    const int seed = c.seed;
    const int draw = c.draw;
    Start st = startOf(seed, draw);
    detail::SharedStateTable table(std::size_t{1} << 20);
    detail::SearchState other = st.origin;
    detail::DepthFirstSearch otherSearch;
    detail::StepOrder order;
    detail::RunStats otherStats;
    std::vector<detail::Step> otherLine;
    detail::SearchLimits slice;
    slice.maxStates = c.before;
    ASSERT_EQ(otherSearch.run(other, table, slice, order, otherStats, otherLine), SearchOutcome::OutOfBudget)
        << "deal " << seed;
    std::vector<detail::Step> line = st.opening;
    otherSearch.lineSoFar(line);

    detail::ProofWalk walk(st.origin, st.opening, 99);
    detail::SearchState s;
    detail::DepthFirstSearch search;
    // Steps in another order than the search that left the line.
    detail::StepOrder shuffled(0xD1B54A32D192ED03ULL, 300);
    std::vector<detail::Step> won;
    // Each place is searched to its end, as a thread would.
    SearchOutcome outcome = SearchOutcome::Exhausted;
    for (int walks = 0; walks < 200 && outcome != SearchOutcome::Won; ++walks) {
      ASSERT_TRUE(walk.follow(s, table, shuffled, line)) << "deal " << seed << ", walk " << walks;
      ASSERT_TRUE(!stored(table, s) || detail::playsItselfHome(s)) << "deal " << seed << ", walk " << walks;
      detail::RunStats stats;
      outcome = search.run(s, table, {}, shuffled, stats, won);
    }
    ASSERT_EQ(outcome, SearchOutcome::Won) << "deal " << seed;

    detail::LineBuilder builder(st.position, draw);
    for (const detail::Step& step : walk.path()) builder.add(step);
    for (const detail::Step& step : won) builder.add(step);
    ASSERT_TRUE(builder.finish()) << "deal " << seed;
    EXPECT_EQ(replayWins(st.deal, draw, builder.moves()), "") << "deal " << seed;
  }
}

TEST(ProofWalk, BesideALineTakesNoPlaceStoredAlready) {
  // Every step from the start is taken, and the search that left the line
  // went on past them: the first place off the line lies further down.
  Start st = startOf(794, 1);
  detail::SharedStateTable table(std::size_t{1} << 20);
  detail::SearchState other = st.origin;
  detail::DepthFirstSearch otherSearch;
  detail::StepOrder order;
  detail::RunStats stats;
  std::vector<detail::Step> otherLine;
  detail::SearchLimits slice;
  slice.maxStates = 20'000;
  ASSERT_EQ(otherSearch.run(other, table, slice, order, stats, otherLine), SearchOutcome::OutOfBudget);
  std::vector<detail::Step> line = st.opening;
  otherSearch.lineSoFar(line);
  for (int taken : {1, 2}) {
    storeAround(st.origin, table, taken);
    detail::ProofWalk walk(st.origin, st.opening, 5);
    detail::SearchState s;
    ASSERT_TRUE(walk.follow(s, table, order, line)) << taken;
    EXPECT_FALSE(stored(table, s)) << taken;
    EXPECT_GT(walk.path().size(), st.opening.size() + static_cast<std::size_t>(taken)) << taken;
    // The path it reports leads to that place.
    detail::SearchState replayed = st.origin;
    for (std::size_t k = st.opening.size(); k < walk.path().size(); ++k) replayed.apply(walk.path()[k]);
    EXPECT_EQ(replayed.hash(), s.hash()) << taken;
  }
}

TEST(ProofWalk, FindsNothingOnceTheWholeDealIsStored) {
  // Drawing one, random deal 10 is lost: a search to the end stores every
  // position it can reach, and a walk must then report none left.
  Start st = startOf(10, 1);
  detail::SharedStateTable table(std::size_t{1} << 22);
  detail::SearchState s = st.origin;
  detail::DepthFirstSearch search;
  detail::StepOrder order;
  detail::RunStats stats;
  std::vector<detail::Step> line;
  ASSERT_EQ(search.run(s, table, {}, order, stats, line), SearchOutcome::Exhausted);

  detail::ProofWalk walk(st.origin, st.opening, 7);
  for (int walks = 0; walks < 20; ++walks) EXPECT_FALSE(walk.find(s, table, order)) << "walk " << walks;
}

}  // namespace
}  // namespace klondike::solver::testing
