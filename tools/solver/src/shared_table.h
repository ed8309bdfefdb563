#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "zeroed_memory.h"

namespace klondike::solver::detail {

// A position table several searches fill at once (insert and contains may
// run on many threads). It grows only while no search is using it, and
// the searches waiting for it share the work. It grows in place: the
// address room for its largest size is taken at once, and the system
// hands over pages only as they are used.
class SharedStateTable {
 public:
  // `slots` is rounded up to a power of two, and so is `maxSlots`, the
  // most it may grow to. With a limit, the table takes its memory from it
  // and grows only as far as the limit lets it.
  explicit SharedStateTable(std::size_t slots, MemoryLimit* limit = nullptr,
                            std::size_t maxSlots = std::size_t{1} << 24);
  ~SharedStateTable();
  SharedStateTable(const SharedStateTable&) = delete;
  SharedStateTable& operator=(const SharedStateTable&) = delete;

  // One table for one search after another: its first slots keep their
  // pages from one to the next (fresh pages cost more than clearing used
  // ones), anything it grew into goes back at `finish`. `restart` empties
  // it and takes its memory from `limit`; before any insert, clearSome
  // must have been called (on any number of threads) until cleared() is
  // true. finish gives back what the search took.
  void restart(MemoryLimit* limit);
  // After a search, so that the clearing need not wait for the next one:
  // finish, and clearSome may be called from then on, on any threads, with
  // no other call meanwhile; restart then clears only what is left.
  void retire();
  bool clearSome();
  bool cleared() const { return clearDone_.load(std::memory_order_acquire) == clearParts_; }
  void finish();

  // True when the hash was not there yet; it is there afterwards. A false
  // "seen" would cut a line never searched, so keys are whole hashes.
  bool insert(std::uint64_t hash);
  bool contains(std::uint64_t hash) const;
  // insert(hash) unless `board` (0: none) is there already: false when
  // either is there; one pass when both start at the same slot.
  bool insertUnless(std::uint64_t hash, std::uint64_t board);

  // Doubling the table, with no search using it meanwhile: one thread
  // calls beginGrow, then any number call moveSome until it returns false,
  // and once every call has returned, one calls endGrow. beginGrow is false
  // when the table is at its largest, or there is no room under the limit.
  bool beginGrow();
  bool moveSome();
  void endGrow();
  // All three on one thread.
  bool grow();

  // While the searches still run: the memory the table will grow into is
  // taken from the limit ahead (by one thread at a time), then its pages
  // touched a few at a time by any thread, so that the system hands them
  // over before every search stops for the growth, not during it.
  // prepareGrow is false when there is no memory for it; prepareSome false
  // once every page has been touched. beginGrow uses what was prepared.
  bool prepareGrow();
  bool prepareSome();
  // Whether prepareGrow was called since the table last grew.
  bool preparing() const { return aheadTried_.load(std::memory_order_acquire); }

  // Starts loading the line `hash` starts at, for an insert a little later.
  void prefetch(std::uint64_t hash) const {
    __builtin_prefetch(slots_ + ((hash == 0 ? 1 : hash) & ~std::uint64_t{7} & mask_));
  }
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
    std::size_t bytes() const { return bytes_; }
    explicit operator bool() const { return slots_ != nullptr; }

   private:
    void release();
    std::uint64_t* slots_ = nullptr;
    std::size_t bytes_ = 0;
  };

  // Where the keys move while the table doubles in place: the old slots
  // split into regions that each start at a free slot, one per chunk, so
  // that every helper gets some and no two touch the same slot.
  struct Growth {
    std::vector<std::size_t> starts;  // region k is [starts[k], starts[k + 1]) of the old slots
    std::atomic<std::size_t> next{0};
  };
  // What the table holds of its limit: its slots, and what it took ahead.
  bool charge(std::size_t bytes);
  void giveBack(std::size_t bytes);

  Memory memory_;  // room for the largest table
  std::uint64_t* slots_ = nullptr;
  std::size_t mask_ = 0;
  std::size_t firstSlots_ = 0;
  MemoryLimit* limit_ = nullptr;
  std::size_t charged_ = 0;
  std::unique_ptr<Growth> growth_;
  void armClear();
  // The first slots hold keys of an earlier search until cleared.
  bool dirty_ = false;
  bool armed_ = false;  // retire has set up the clearing for the next restart
  std::size_t clearParts_ = 0;
  std::atomic<std::size_t> clearNext_{0};
  std::atomic<std::size_t> clearDone_{0};
  // The pages of the upper half the table will grow into, touched ahead.
  bool aheadCharged_ = false;
  std::atomic<std::size_t> aheadPages_{0};
  std::atomic<std::size_t> aheadNext_{0};
  std::atomic<bool> aheadTried_{false};
};

}  // namespace klondike::solver::detail
