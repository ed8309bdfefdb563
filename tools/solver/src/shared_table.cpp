#include "shared_table.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <utility>

#include "zeroed_memory.h"

namespace klondike::solver::detail {

namespace {
// Zero marks a free slot, so no stored hash may be zero.
std::uint64_t stored(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
// Past this many probes the table is treated as having no room: the
// position counts as new and is searched again if met again, which costs
// time but never cuts a line.
constexpr std::size_t kMaxProbes = 4096;
constexpr std::size_t kLeastSlots = 1024;
}  // namespace

SharedStateTable::Memory::Memory(std::size_t slots) {
  try {
    slots_ = static_cast<std::uint64_t*>(allocateZeroed(slots * sizeof(std::uint64_t)));
    bytes_ = slots * sizeof(std::uint64_t);
  } catch (const std::bad_alloc&) {
    slots_ = nullptr;  // the table stays as it is, and the searches stop sooner
  }
}

void SharedStateTable::Memory::release() {
  if (slots_ != nullptr) freeZeroed(slots_, bytes_);
}

SharedStateTable::Memory::Memory(Memory&& other) noexcept
    : slots_(std::exchange(other.slots_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

SharedStateTable::Memory& SharedStateTable::Memory::operator=(Memory&& other) noexcept {
  if (this != &other) {
    release();
    slots_ = std::exchange(other.slots_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

SharedStateTable::Memory::~Memory() { release(); }

SharedStateTable::SharedStateTable(std::size_t slots) {
  const std::size_t size = std::bit_ceil(std::max(slots, kLeastSlots));
  memory_ = Memory(size);
  if (!memory_) throw std::bad_alloc();
  slots_ = memory_.data();
  mask_ = size - 1;
}

bool SharedStateTable::insert(std::uint64_t hash) {
  const std::uint64_t key = stored(hash);
  std::size_t i = key & mask_;
  for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask_) {
    std::atomic_ref<std::uint64_t> cell(slots_[i]);
    std::uint64_t slot = cell.load(std::memory_order_relaxed);
    if (slot == key) return false;
    if (slot == 0) {
      if (cell.compare_exchange_strong(slot, key, std::memory_order_relaxed)) return true;
      if (slot == key) return false;  // another search stored it just now
    }
  }
  return true;
}

bool SharedStateTable::contains(std::uint64_t hash) const {
  const std::uint64_t key = stored(hash);
  std::size_t i = key & mask_;
  for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask_) {
    const std::uint64_t slot = std::atomic_ref<std::uint64_t>(slots_[i]).load(std::memory_order_relaxed);
    if (slot == key) return true;
    if (slot == 0) return false;
  }
  return false;
}

bool SharedStateTable::grow() {
  const std::size_t size = slots() * 2;
  Memory memory(size);
  if (!memory) return false;
  std::uint64_t* bigger = memory.data();
  const std::size_t mask = size - 1;
  for (std::size_t j = 0; j <= mask_; ++j) {
    const std::uint64_t key = slots_[j];
    if (key == 0) continue;
    std::size_t i = key & mask;
    while (bigger[i] != 0) i = (i + 1) & mask;
    bigger[i] = key;
  }
  memory_ = std::move(memory);
  slots_ = bigger;
  mask_ = mask;
  return true;
}

}  // namespace klondike::solver::detail
