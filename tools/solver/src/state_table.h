#pragma once

#include <cstddef>
#include <cstdint>

namespace klondike::solver::detail {

// The set of positions already searched, by their full 64-bit hash. Open
// addressing: a hash starts at the first slot of its own 64-byte line of
// eight slots and probes on linearly from there, so nearly every lookup
// touches one cache line. Grows by doubling so small searches stay small.
class StateTable {
 public:
  StateTable() = default;
  ~StateTable();
  StateTable(StateTable&& other) noexcept;
  StateTable& operator=(StateTable&& other) noexcept;
  StateTable(const StateTable&) = delete;
  StateTable& operator=(const StateTable&) = delete;

  // Empties the table, back to its first size: a search then grows it
  // exactly as it would a new one, whatever searched before, so how much a
  // search may store at a time never hangs on an earlier deal.
  void reset();
  // True when the hash was not there yet.
  bool insert(std::uint64_t hash);
  bool contains(std::uint64_t hash) const;
  // insert(hash) unless `board` (0: none) is there already: false when
  // either is there. A board and the same board owing a move mostly share
  // a line, and then one pass looks for both.
  bool insertUnless(std::uint64_t hash, std::uint64_t board);
  // Starts loading the line `hash` belongs to, for an insert a little later.
  void prefetch(std::uint64_t hash) const {
    if (slots_ != nullptr) __builtin_prefetch(slots_ + (home(hash) & mask_));
  }
  // Past this size lookups mostly miss the caches, and working out the
  // next positions' hashes ahead to load their lines early starts to pay.
  bool outgrowsCaches() const { return capacity_ >= kCachedSlots; }
  std::size_t size() const { return size_; }
  std::size_t bytes() const { return capacity_ * sizeof(std::uint64_t); }

 private:
  static constexpr std::size_t kLine = 8;  // slots per cache line
  // Zero marks a free slot, so no stored hash may be zero.
  static std::uint64_t stored(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
  // The low bits of a Zobrist hash are as random as the high ones.
  static std::size_t home(std::uint64_t hash) { return static_cast<std::size_t>(stored(hash)) & ~(kLine - 1); }
  void allocate(std::size_t capacity);
  void release();
  void grow();

  // Small enough to clear for every deal: most deals' whole search costs
  // less than clearing a table of 1 MB.
  static constexpr std::size_t kInitialSlots = std::size_t{1} << 14;
  static constexpr std::size_t kCachedSlots = std::size_t{1} << 18;  // 2 MB
  std::uint64_t* slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace klondike::solver::detail
