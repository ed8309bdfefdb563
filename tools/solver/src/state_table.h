#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace klondike::solver::detail {

// The set of positions already searched, by 64-bit hash. Open addressing
// with linear probing; grows by doubling so small searches stay small.
class StateTable {
 public:
  // Empties the table; gives back memory a large earlier search left behind.
  void reset();
  // True when the hash was not there yet.
  bool insert(std::uint64_t hash);
  bool contains(std::uint64_t hash) const;
  std::size_t size() const { return size_; }
  std::size_t bytes() const { return slots_.capacity() * sizeof(std::uint64_t); }

 private:
  void grow();

  static constexpr std::size_t kInitialSlots = std::size_t{1} << 14;
  static constexpr std::size_t kKeepSlots = std::size_t{1} << 20;
  std::vector<std::uint64_t> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace klondike::solver::detail
