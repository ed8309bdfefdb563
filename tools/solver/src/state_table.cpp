/*
 * Keeps a set of 64-bit hashes in one zeroed array, probing onward from a hash's home slot until
 * it meets the key or a free slot. Keys are never taken out singly, so a free slot proves a key
 * absent. A default or moved-from table owns no slots, so reset() must run before an insert or
 * lookup. Growing past three quarters full keeps free slots there to end the probe loops.
 */
#include "state_table.h"

#include <cstring>
#include <utility>

#include "zeroed_memory.h"

namespace klondike::solver::detail {

StateTable::~StateTable() { release(); }

StateTable::StateTable(StateTable&& other) noexcept
    : slots_(std::exchange(other.slots_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      mask_(std::exchange(other.mask_, 0)),
      size_(std::exchange(other.size_, 0)) {}

StateTable& StateTable::operator=(StateTable&& other) noexcept {
  if (this != &other) {
    release();
    slots_ = std::exchange(other.slots_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    mask_ = std::exchange(other.mask_, 0);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

// Overwrites slots_ without freeing it, so the old array must be released or saved first. The
// capacity must be a power of two for the mask to wrap.
void StateTable::allocate(std::size_t capacity) {
  slots_ = static_cast<std::uint64_t*>(allocateZeroed(capacity * sizeof(std::uint64_t)));
  capacity_ = capacity;
  mask_ = capacity - 1;
}

void StateTable::release() {
  if (slots_ != nullptr) freeZeroed(slots_, bytes());
  slots_ = nullptr;
  capacity_ = 0;
  mask_ = 0;
}

void StateTable::reset() {
  if (capacity_ != kInitialSlots) {
    release();
    allocate(kInitialSlots);
  } else {
    std::memset(slots_, 0, bytes());
  }
  size_ = 0;
}

bool StateTable::insert(std::uint64_t hash) {
  const std::uint64_t key = stored(hash);
  for (std::size_t i = home(hash) & mask_;; i = (i + 1) & mask_) {
    const std::uint64_t slot = slots_[i];
    if (slot == key) return false;
    if (slot == 0) {
      slots_[i] = key;
      // Lines fill unevenly: past three quarters, runs into the next lines grow long.
      if (++size_ * 4 > capacity_ * 3) grow();
      return true;
    }
  }
}

bool StateTable::insertUnless(std::uint64_t hash, std::uint64_t board) {
  if (board == 0) return insert(hash);
  const std::size_t start = home(hash) & mask_;
  // Looks for the board first, so that nothing is stored when it is there.
  if ((home(board) & mask_) != start) return !contains(board) && insert(hash);
  // Both keys lie in the run of full slots that starts at their home.
  const std::uint64_t key = stored(hash);
  const std::uint64_t other = stored(board);
  for (std::size_t i = start;; i = (i + 1) & mask_) {
    const std::uint64_t slot = slots_[i];
    if (slot == key || slot == other) return false;
    if (slot == 0) {
      slots_[i] = key;
      // With 16384 slots the 12289th key doubles the table, as 12289 * 4 is over 49152.
      if (++size_ * 4 > capacity_ * 3) grow();
      return true;
    }
  }
}

bool StateTable::contains(std::uint64_t hash) const {
  const std::uint64_t key = stored(hash);
  for (std::size_t i = home(hash) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == key) return true;
    if (slots_[i] == 0) return false;
  }
}

void StateTable::grow() {
  std::uint64_t* old = slots_;
  const std::size_t oldCapacity = capacity_;
  allocate(oldCapacity * 2);
  for (std::size_t k = 0; k < oldCapacity; ++k) {
    const std::uint64_t key = old[k];
    if (key == 0) continue;
    // The old keys all differ, so finding a free slot is enough, and size_ stays as it was.
    std::size_t i = home(key) & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = key;
  }
  // capacity_ has doubled by now, so the old array is freed by its own size.
  freeZeroed(old, oldCapacity * sizeof(std::uint64_t));
}

}  // namespace klondike::solver::detail
