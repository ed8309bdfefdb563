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

  // Starts loading the slot `hash` starts at, for an insert a little later.
  void prefetch(std::uint64_t hash) const { __builtin_prefetch(slots_ + ((hash == 0 ? 1 : hash) & mask_)); }
  // Past this size lookups mostly miss the caches, and working out the
  // next positions' hashes ahead to load their slots early pays.
  bool outgrowsCaches() const { return slots() >= kCachedSlots; }

  std::size_t slots() const { return mask_ + 1; }
  std::size_t bytes() const { return slots() * sizeof(std::uint64_t); }

 private:
  static constexpr std::size_t kCachedSlots = std::size_t{1} << 18;  // 2 MB

  // Owns what allocateZeroed gave; slots are read and written through
  // atomic_ref.
  class Memory {
   public:
    Memory() = default;
    explicit Memory(std::size_t slots);  // empty when there is no memory
    Memory(Memory&& other) noexcept;
    Memory& operator=(Memory&& other) noexcept;
    ~Memory();
    std::uint64_t* data() const { return slots_; }
    explicit operator bool() const { return slots_ != nullptr; }

   private:
    void release();
    std::uint64_t* slots_ = nullptr;
    std::size_t bytes_ = 0;
  };

  Memory memory_;
  std::uint64_t* slots_ = nullptr;
  std::size_t mask_ = 0;
};

}  // namespace klondike::solver::detail
