// The position table: a hash it has seen must always be found again, and
// one it has not must never be, through growth, crowded lines and resets;
// a false "seen" would cut a line from a proof.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "spread_keys.h"
#include "state_table.h"

namespace klondike::solver::testing {
namespace {

TEST(StateTable, FindsEveryKeyAgainThroughGrowthAndNoOtherKey) {
  detail::StateTable table;
  table.reset();
  const std::size_t startBytes = table.bytes();
  // Enough to grow past the size where the table takes pages of its own.
  const auto keys = spreadKeys(600'000);
  const std::size_t half = keys.size() / 2;
  for (std::size_t i = 0; i < half; ++i) ASSERT_TRUE(table.insert(keys[i])) << i;
  EXPECT_GT(table.bytes(), startBytes);
  for (std::size_t i = 0; i < half; ++i) ASSERT_FALSE(table.insert(keys[i])) << i;
  // Keys equal to stored ones in every low bit but one high one.
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_TRUE(table.insert(keys[i] ^ (std::uint64_t{1} << 63))) << i;
  for (std::size_t i = half; i < keys.size(); ++i) {
    table.prefetch(keys[i]);
    ASSERT_TRUE(table.insert(keys[i])) << i;
  }
  EXPECT_EQ(table.size(), keys.size() + 1000);
}

TEST(StateTable, KeysCrowdingOneLineAtTheEndWrapAroundToTheStart) {
  detail::StateTable table;
  table.reset();
  const std::uint64_t slots = table.bytes() / sizeof(std::uint64_t);
  // All of these start their search in the last line of the table, and
  // spill over its end into the first, which holds keys of its own.
  std::vector<std::uint64_t> keys;
  for (std::uint64_t j = 1; j <= 20; ++j) keys.push_back((slots - 1) | j << 40);
  for (std::uint64_t j = 1; j <= 12; ++j) keys.push_back(j << 40);
  for (std::uint64_t key : keys) ASSERT_TRUE(table.insert(key)) << key;
  for (std::uint64_t key : keys) EXPECT_FALSE(table.insert(key)) << key;
  EXPECT_TRUE(table.insert(slots - 1));
  EXPECT_TRUE(table.insert(0));
  EXPECT_FALSE(table.insert(0));
}

TEST(StateTable, ResetForgetsEverythingAndGivesBackALargeTable) {
  detail::StateTable table;
  table.reset();
  const std::size_t startBytes = table.bytes();
  const auto keys = spreadKeys(2'000'000);
  for (std::uint64_t key : keys) table.insert(key);
  table.reset();
  EXPECT_EQ(table.size(), 0U);
  EXPECT_EQ(table.bytes(), startBytes);
  for (std::uint64_t key : keys) ASSERT_TRUE(table.insert(key));
  // A small table is kept and cleared in place.
  detail::StateTable small;
  small.reset();
  for (std::size_t i = 0; i < 100; ++i) small.insert(keys[i]);
  small.reset();
  for (std::size_t i = 0; i < 100; ++i) EXPECT_TRUE(small.insert(keys[i])) << i;
}

TEST(StateTable, AMovedTableKeepsItsKeys) {
  detail::StateTable table;
  table.reset();
  const auto keys = spreadKeys(50'000);
  for (std::uint64_t key : keys) table.insert(key);
  detail::StateTable moved(std::move(table));
  for (std::uint64_t key : keys) ASSERT_FALSE(moved.insert(key));
  detail::StateTable assigned;
  assigned.reset();
  assigned = std::move(moved);
  for (std::uint64_t key : keys) ASSERT_FALSE(assigned.insert(key));
  EXPECT_EQ(assigned.size(), keys.size());
}

}  // namespace
}  // namespace klondike::solver::testing
