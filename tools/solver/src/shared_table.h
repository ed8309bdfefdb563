#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "zeroed_memory.h"

namespace klondike::solver::detail {

// A position table several searches fill at once (insert and contains may
// run on many threads). It grows only while no search is using it, and
// the searches waiting for it share the work.
class SharedStateTable {
 public:
  // `slots` is rounded up to a power of two. With a limit, the table takes
  // its memory from it and grows only as far as the limit lets it.
  explicit SharedStateTable(std::size_t slots, MemoryLimit* limit = nullptr);
  ~SharedStateTable();
  SharedStateTable(const SharedStateTable&) = delete;
  SharedStateTable& operator=(const SharedStateTable&) = delete;

  // One table for one search after another: the first block of slots is
  // kept from one to the next (fresh pages cost more than clearing used
  // ones), anything it grew into goes back at `finish`. `restart` empties
  // it and takes its memory from `limit`; before any insert, clearSome
  // must have been called (on any number of threads) until cleared() is
  // true. finish gives back what the search took.
  void restart(MemoryLimit* limit);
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
  // when there is no memory (or no room under the limit) for it.
  bool beginGrow();
  bool moveSome();
  void endGrow();
  // All three on one thread.
  bool grow();

  // While the searches still run: the memory of the doubled table taken
  // ahead (by one thread at a time), then its pages touched a few at a
  // time by any thread, so that the system hands them over before every
  // search stops for the growth, not during it. prepareGrow is false when
  // it is not worth it or there is no memory for it; prepareSome false
  // once every page has been touched. beginGrow uses what was prepared.
  bool prepareGrow();
  bool prepareSome();
  // Whether prepareGrow was called since the table last grew.
  bool preparing() const { return aheadTried_.load(std::memory_order_acquire); }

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
    std::size_t bytes() const { return bytes_; }
    explicit operator bool() const { return slots_ != nullptr; }

   private:
    void release();
    std::uint64_t* slots_ = nullptr;
    std::size_t bytes_ = 0;
  };

  // The doubled table while the keys move into it, chunk by chunk. The old
  // table's pages go back a part (one huge page) at a time, once every
  // chunk that reads it has moved.
  struct Growth {
    Memory memory;
    std::size_t partSlots = 0;
    std::size_t parts = 0;
    std::size_t chunkSlots = 0;
    std::size_t chunks = 0;
    std::atomic<std::size_t> next{0};
    std::unique_ptr<std::atomic<std::size_t>[]> moved;  // chunks moved, by part
    // A run of keys crossed more than a whole part: the old pages are kept.
    std::atomic<bool> keepOld{false};
    bool prepared = false;  // the memory was taken ahead
  };
  void partMoved(std::size_t part);
  // What the table holds of its limit: the first block, what it grew into
  // and what it took ahead.
  bool charge(std::size_t bytes);
  void giveBack(std::size_t bytes);

  Memory first_;  // kept from one search to the next
  Memory grown_;  // the table once it has grown past the first block
  std::uint64_t* slots_ = nullptr;
  std::size_t mask_ = 0;
  MemoryLimit* limit_ = nullptr;
  std::size_t charged_ = 0;  // what the table holds of the limit
  std::unique_ptr<Growth> growth_;
  // The first block holds keys of an earlier search until cleared (not
  // once the table grew past it: its pages went back to the system).
  bool dirty_ = false;
  std::size_t clearParts_ = 0;
  std::atomic<std::size_t> clearNext_{0};
  std::atomic<std::size_t> clearDone_{0};
  // The doubled table's memory, taken ahead while the searches run.
  Memory ahead_;
  std::atomic<std::size_t> aheadPages_{0};
  std::atomic<std::size_t> aheadNext_{0};
  std::atomic<bool> aheadTried_{false};
};

}  // namespace klondike::solver::detail
