/*
 * Picks the deals for five folders and numbers them as the files to write. Proven folders draw on
 * firstWinnable(), which solves a seed stream in order, and may then keep just the easiest by
 * score; the others take raw random deals without solving them. Sorting by score chooses which
 * deals stay, and sorting by seed afterwards decides their numbers, so the order of these two
 * steps matters.
 */
#include "deal_sets.h"

#include <algorithm>

#include "klondike_solver/random_deal.h"

namespace klondike::dealgen {

namespace {

// Fixed starting seeds, one stream per folder.
constexpr std::uint64_t kSimpleSeed = 0x4B4C'0001'0000'0000ULL;
constexpr std::uint64_t kThreeSeed = 0x4B4C'0003'0000'0000ULL;
constexpr std::uint64_t kOneSeed = 0x4B4C'0011'0000'0000ULL;
constexpr std::uint64_t kDailyDifficultSeed = 0x4B4C'0D03'0000'0000ULL;
constexpr std::uint64_t kDailySimpleSeed = 0x4B4C'0D01'0000'0000ULL;

// Changes how many surplus deals get solved, not which are picked, because candidates are taken in
// seed order.
constexpr int kBatch = 128;

// The first `wanted` proven deals of a seed stream, in seed order.
std::vector<Candidate> firstWinnable(const DealPool& pool, std::uint64_t first, int wanted) {
  std::vector<Candidate> found;
  // No seed limit ends this loop, so the state budget must be large enough for wins to be proven.
  // Wins beyond `wanted` in the last batch are dropped.
  for (std::uint64_t seed = first; static_cast<int>(found.size()) < wanted; seed += kBatch) {
    for (Candidate& c : pool.solve(seed, kBatch))
      if (c.verdict == solver::Verdict::Winnable && static_cast<int>(found.size()) < wanted)
        found.push_back(std::move(c));
  }
  return found;
}

// Stable, so deals of equal score stay in seed order and the cut after it is repeatable. A proof
// of 100 moves and 2 passes found in 1000 states scores 1000 + 200 + 80 = 1280.
void byEase(std::vector<Candidate>& deals) {
  std::stable_sort(deals.begin(), deals.end(), [](const Candidate& a, const Candidate& b) {
    return a.difficulty.score() < b.difficulty.score();
  });
}

void bySeed(std::vector<Candidate>& deals) {
  std::sort(deals.begin(), deals.end(), [](const Candidate& a, const Candidate& b) { return a.seed < b.seed; });
}

std::vector<Candidate> randomDeals(std::uint64_t first, int count) {
  std::vector<Candidate> deals(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    deals[static_cast<std::size_t>(i)].seed = first + static_cast<std::uint64_t>(i);
    deals[static_cast<std::size_t>(i)].cards = solver::randomDeal(first + static_cast<std::uint64_t>(i));
  }
  return deals;
}

void add(std::vector<DealFile>& files, const char* folder, const std::string& name, int draw, Candidate deal,
         bool proven) {
  files.push_back({folder, name, draw, std::move(deal), proven});
}

}  // namespace

std::vector<DealFile> buildDealFiles(const GenerationSettings& settings) {
  const DealPool drawOne(1, settings.maxStates, settings.threads);
  const DealPool drawThree(3, settings.maxStates, settings.threads);
  std::vector<DealFile> files;

  // Winnable draw-one deals: the easiest of a large pool. The five easiest
  // of all become the guided first games, numbers 53 to 57 in rising order.
  {
    std::vector<Candidate> pool = firstWinnable(drawOne, kSimpleSeed, 400);
    byEase(pool);
    // 73 is the 5 guided games plus the 68 others below; the three numbers must change together.
    pool.resize(73);
    for (int i = 0; i < 5; ++i) add(files, "deal_simple", "game_1_" + std::to_string(53 + i), 1, pool[i], true);
    std::vector<Candidate> rest(pool.begin() + 5, pool.end());
    bySeed(rest);
    for (int i = 0; i < 68; ++i) {
      // Leaves 53 to 57 to the guided games: i = 51 gives 52, i = 52 gives 101 and the last, i =
      // 67, gives 116.
      const int number = i < 52 ? i + 1 : 101 + (i - 52);
      add(files, "deal_simple", "game_1_" + std::to_string(number), 1, rest[static_cast<std::size_t>(i)], true);
    }
  }
  {
    std::vector<Candidate> three = firstWinnable(drawThree, kThreeSeed, 750);
    for (int i = 0; i < 750; ++i)
      add(files, "deal_three", "game_3_" + std::to_string(i + 1), 3, three[static_cast<std::size_t>(i)], true);
  }
  {
    // These deals are never solved: the verdict stays Undecided and the move list empty, hence
    // proven = false.
    const std::vector<Candidate> one = randomDeals(kOneSeed, 1427);
    for (int i = 0; i < 1427; ++i)
      add(files, "deal_one", "game_1_" + std::to_string(i + 1), 1, one[static_cast<std::size_t>(i)], false);
  }
  {
    const std::vector<Candidate> hard = randomDeals(kDailyDifficultSeed, 199);
    for (int i = 0; i < 199; ++i)
      add(files, "daily_difficult", "daily_difficult_" + std::to_string(i + 1), 3, hard[static_cast<std::size_t>(i)],
          false);
  }
  // Daily challenges are played drawing one: the easier half of a pool.
  {
    std::vector<Candidate> pool = firstWinnable(drawOne, kDailySimpleSeed, 400);
    byEase(pool);
    pool.resize(200);
    // Without this the daily number would follow the difficulty, easiest first.
    bySeed(pool);
    for (int i = 0; i < 200; ++i)
      add(files, "daily_simple", "daily_simple_" + std::to_string(i + 1), 1, pool[static_cast<std::size_t>(i)], true);
  }
  return files;
}

}  // namespace klondike::dealgen
