// The table the proof threads share: whatever it stored it must find again
// after growing, however many threads moved its keys, a table that may
// not grow must stay as it was, and a table reused for another search
// must start empty, however its clearing was shared out.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "shared_table.h"
#include "spread_keys.h"

namespace klondike::solver::testing {
namespace {

void growOn(detail::SharedStateTable& table, int threads) {
  ASSERT_TRUE(table.beginGrow());
  std::vector<std::thread> helpers;
  for (int t = 0; t < threads; ++t)
    helpers.emplace_back([&] {
      while (table.moveSome()) {
      }
    });
  for (std::thread& h : helpers) h.join();
  table.endGrow();
}

TEST(SharedStateTable, ThreadsGrowingItTogetherKeepEveryKeyAndAddNone) {
  // Runs of keys crowd the ends of the parts the threads move and the end
  // of the table, where they wrap round to the start.
  const std::size_t parts = 4;
  const std::size_t slots = parts << 18;
  for (int threads : {1, 3, 8}) {
    detail::SharedStateTable table(slots);
    std::vector<std::uint64_t> keys = spreadKeys(slots / 2 - 4000, 7);
    for (std::size_t part = 1; part <= parts; ++part)
      for (std::uint64_t j = 1; j <= 500; ++j) keys.push_back((part * (slots / parts) - 3) | j << 40);
    for (std::uint64_t key : keys) table.insert(key);
    growOn(table, threads);
    EXPECT_EQ(table.slots(), slots * 2);
    for (std::uint64_t key : keys) ASSERT_TRUE(table.contains(key)) << key << " on " << threads;
    for (std::uint64_t key : spreadKeys(10'000, 99)) ASSERT_FALSE(table.contains(key)) << key;
    for (std::uint64_t key : keys) ASSERT_FALSE(table.insert(key)) << key;
  }
}

TEST(SharedStateTable, GrowsOnlyAsFarAsItsMemoryLimitLets) {
  const std::size_t slots = 1 << 18;
  detail::MemoryLimit limit(slots * 8 * 2);
  detail::SharedStateTable table(slots, &limit);
  const auto keys = spreadKeys(slots / 2, 3);
  for (std::uint64_t key : keys) table.insert(key);
  // The first table and one doubling fit; a second doubling does not.
  ASSERT_TRUE(table.grow());
  ASSERT_FALSE(table.grow());
  EXPECT_EQ(table.slots(), slots * 2);
  for (std::uint64_t key : keys) ASSERT_TRUE(table.contains(key));
  // Another table under the same limit gets nothing more either.
  detail::SharedStateTable other(1024, &limit);
  EXPECT_FALSE(other.grow());
}

TEST(SharedStateTable, AReusedTableHoldsNoneOfTheLastSearchsKeys) {
  // A key left over from the last deal would cut a line never searched in
  // the next. The table is reused as it was left: grown or not, with the
  // memory for a growth taken ahead or not; the limit must get back all
  // it gave, and the doubling taken ahead must be charged once.
  struct Case {
    int growths;
    bool ahead;
  };
  for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{2, true}}) {
    const std::size_t slots = std::size_t{1} << 18;
    const std::size_t limitBytes = slots * 8 * 4;
    detail::MemoryLimit limit(limitBytes);
    detail::SharedStateTable table(slots, &limit);
    const auto keys = spreadKeys(slots / 2, 5 + static_cast<std::uint64_t>(c.growths));
    for (std::uint64_t key : keys) table.insert(key);
    for (int g = 0; g < c.growths; ++g) {
      if (c.ahead) {
        ASSERT_TRUE(table.prepareGrow());
        while (table.prepareSome()) {
        }
      }
      growOn(table, 3);
    }
    if (c.growths == 0 && c.ahead) {
      ASSERT_TRUE(table.prepareGrow());  // taken, never grown into
    }
    EXPECT_EQ(table.slots(), slots << c.growths);
    for (std::uint64_t key : keys) ASSERT_TRUE(table.contains(key)) << c.growths;
    table.finish();
    // Everything it held went back: the limit lets another have it all.
    EXPECT_TRUE(limit.take(limitBytes)) << c.growths << " " << c.ahead;
    limit.giveBack(limitBytes);

    table.restart(&limit);
    std::vector<std::thread> clearers;
    for (int t = 0; t < 3; ++t)
      clearers.emplace_back([&] {
        while (table.clearSome()) {
        }
      });
    for (std::thread& t : clearers) t.join();
    ASSERT_TRUE(table.cleared());
    EXPECT_EQ(table.slots(), slots);
    for (std::uint64_t key : keys) ASSERT_FALSE(table.contains(key)) << c.growths << " " << c.ahead;
    // Nor may anything come back from the slots it grew into last time.
    ASSERT_TRUE(table.grow());
    ASSERT_TRUE(table.grow());
    for (std::uint64_t key : keys) ASSERT_FALSE(table.contains(key)) << c.growths << " " << c.ahead;
    for (std::uint64_t key : keys) ASSERT_TRUE(table.insert(key));
  }
}

TEST(SharedStateTable, KeysRetiredAreGoneHoweverFarTheClearingGotBeforeTheRestart) {
  // The kept threads clear a retired table while the caller goes on; the
  // next search restarts it wherever they got to and clears the rest.
  const std::size_t slots = std::size_t{1} << 17;  // a few parts to clear
  const auto keys = spreadKeys(slots / 4, 5);
  for (int clearedBefore : {0, 1, 3, 1000}) {
    detail::SharedStateTable table(slots);
    for (int search = 0; search < 2; ++search) {
      for (std::uint64_t key : keys) ASSERT_TRUE(table.insert(key)) << clearedBefore << " " << search;
      table.retire();
      std::thread clearer([&] {
        for (int k = 0; k < clearedBefore && table.clearSome(); ++k) {
        }
      });
      clearer.join();
      table.restart(nullptr);
      while (table.clearSome()) {
      }
      ASSERT_TRUE(table.cleared());
      for (std::uint64_t key : keys) ASSERT_FALSE(table.contains(key)) << clearedBefore << " " << search;
    }
  }
}

TEST(SharedStateTable, AFullTableCallsEveryKeyItCouldNotStoreNew) {
  // Past its probes a key counts as new each time: searched again, never cut.
  detail::SharedStateTable table(1024);
  const auto keys = spreadKeys(3000, 11);
  std::size_t stored = 0;
  for (std::uint64_t key : keys) stored += table.insert(key) ? 1 : 0;
  EXPECT_EQ(stored, keys.size());
  std::size_t seen = 0;
  for (std::uint64_t key : keys) seen += table.insert(key) ? 0 : 1;
  EXPECT_EQ(seen, 1024u);
}

}  // namespace
}  // namespace klondike::solver::testing
