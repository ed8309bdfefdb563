#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace klondike::solver::detail {

// A position table several searches fill at once (insert and contains may
// run on many threads). It grows only while no search is using it.
class SharedStateTable {
 public:
  explicit SharedStateTable(std::size_t slots);  // rounded up to a power of two

  // True when the hash was not there yet; it is there afterwards. A false
  // "seen" would cut a line never searched, so keys are whole hashes.
  bool insert(std::uint64_t hash);
  bool contains(std::uint64_t hash) const;

  // Doubles the table; false when there is no memory for it. No search
  // may be using the table meanwhile.
  bool grow();

  std::size_t slots() const { return mask_ + 1; }
  std::size_t bytes() const { return slots() * sizeof(std::uint64_t); }

 private:
  struct Free {
    void operator()(std::uint64_t* p) const;
  };
  using Slots = std::unique_ptr<std::uint64_t[], Free>;
  static Slots allocate(std::size_t slots);

  // Plain memory from calloc, read and written through atomic_ref: a large
  // table costs nothing until the search reaches its pages.
  Slots slots_;
  std::size_t mask_ = 0;
};

}  // namespace klondike::solver::detail
