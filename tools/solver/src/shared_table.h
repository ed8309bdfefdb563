#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>


namespace klondike::solver::detail {

// A position table several searches fill at once. Its size is fixed when
// it is made: the searches stop once it is as full as it should get.
class SharedStateTable {
 public:
  explicit SharedStateTable(std::size_t slots);  // rounded up to a power of two

  // True when the hash was not there yet; it is there afterwards. A false
  // "seen" would cut a line never searched, so keys are whole hashes.
  bool insert(std::uint64_t hash);
  bool contains(std::uint64_t hash) const;

  // How many positions it holds before probing gets slow.
  std::size_t comfortableSize() const { return (mask_ + 1) / 4 * 3; }
  std::size_t bytes() const { return (mask_ + 1) * sizeof(std::uint64_t); }

 private:
  std::unique_ptr<std::atomic<std::uint64_t>[]> slots_;
  std::size_t mask_ = 0;
};

}  // namespace klondike::solver::detail
