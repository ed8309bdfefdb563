// The position table: a hash it has seen must always be found again, and
// one it has not must never be, through growth, crowded lines and resets;
// a false "seen" would cut a line from a proof.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shared_table.h"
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

// A position owing a move is new only if neither it nor its board owing
// nothing was stored; both tables answer alike, whether the two keys share
// a line or not.
template <typename Table>
void checkInsertUnless(Table& table) {
  const std::uint64_t far = 0x100;  // another line of 64 bytes
  struct Case {
    std::uint64_t stored;  // 0: nothing stored first
    std::uint64_t hash;
    std::uint64_t board;
    bool isNew;
  };
  const Case cases[] = {
      {0, 0x1234'0000'0010, 0x9876'0000'0010, true},         // neither there, one line
      {0x9876'0000'0020, 0x1234'0000'0020, 0x9876'0000'0020, false},  // the board is there
      {0x1234'0000'0030, 0x1234'0000'0030, 0x9876'0000'0030, false},  // the position itself
      {0x9876'0000'0040 | far, 0x1234'0000'0040, 0x9876'0000'0040 | far, false},  // the board elsewhere
      {0, 0x1234'0000'0050, 0x9876'0000'0050 | far, true},
      {0, 0x1234'0000'0060, 0, true},                       // owing nothing
  };
  for (const Case& c : cases) {
    if (c.stored != 0) {
      ASSERT_TRUE(table.insert(c.stored));
    }
    EXPECT_EQ(table.insertUnless(c.hash, c.board), c.isNew) << std::hex << c.hash;
    // Only a new position is stored, never its board.
    EXPECT_EQ(table.contains(c.hash), c.isNew || c.stored == c.hash) << std::hex << c.hash;
    if (c.board != 0) {
      EXPECT_EQ(table.contains(c.board), c.stored == c.board) << std::hex << c.hash;
    }
    EXPECT_FALSE(table.insertUnless(c.hash, c.board)) << std::hex << c.hash;
  }
}

TEST(StateTable, StoresAPositionOnlyIfNeitherItNorItsBoardIsThere) {
  detail::StateTable table;
  table.reset();
  checkInsertUnless(table);
  detail::SharedStateTable shared(1 << 16);
  checkInsertUnless(shared);
}

}  // namespace
}  // namespace klondike::solver::testing
