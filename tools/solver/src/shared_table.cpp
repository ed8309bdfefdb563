#include "shared_table.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <new>
#include <utility>

namespace klondike::solver::detail {

namespace {
// Zero marks a free slot, so no stored hash may be zero.
std::uint64_t stored(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
// Past this many probes the table is treated as having no room: the
// position counts as new and is searched again if met again, which costs
// time but never cuts a line.
constexpr std::size_t kMaxProbes = 4096;
constexpr std::size_t kLeastSlots = 1024;
// Growing moves the old table in parts of one huge page each: a part moved
// (and the one before it) is not read again, so its pages go back at once
// and the old and the new table are seldom held whole together.
constexpr std::size_t kPartSlots = std::size_t{1} << 18;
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

SharedStateTable::SharedStateTable(std::size_t slots, MemoryLimit* limit) : limit_(limit) {
  const std::size_t size = std::bit_ceil(std::max(slots, kLeastSlots));
  memory_ = Memory(size);
  if (!memory_) throw std::bad_alloc();
  slots_ = memory_.data();
  mask_ = size - 1;
  if (limit_ != nullptr) limit_->force(bytes());
}

SharedStateTable::~SharedStateTable() {
  if (limit_ != nullptr) limit_->giveBack(bytes());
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

bool SharedStateTable::insertUnless(std::uint64_t hash, std::uint64_t board) {
  if (board == 0) return insert(hash);
  const std::uint64_t key = stored(hash);
  const std::uint64_t other = stored(board);
  std::size_t i = key & mask_;
  if ((other & mask_) != i) return !contains(board) && insert(hash);
  for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask_) {
    std::atomic_ref<std::uint64_t> cell(slots_[i]);
    std::uint64_t slot = cell.load(std::memory_order_relaxed);
    if (slot == key || slot == other) return false;
    if (slot == 0) {
      if (cell.compare_exchange_strong(slot, key, std::memory_order_relaxed)) return true;
      if (slot == key || slot == other) return false;  // another search stored it just now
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

bool SharedStateTable::beginGrow() {
  // Only the growth is taken from the limit: the old pages go back as the
  // keys leave them.
  if (limit_ != nullptr && !limit_->take(bytes())) return false;
  auto growth = std::make_unique<Growth>();
  growth->memory = Memory(slots() * 2);
  if (!growth->memory) {
    if (limit_ != nullptr) limit_->giveBack(bytes());
    return false;
  }
  growth->partSlots = std::min(kPartSlots, slots());
  growth->parts = slots() / growth->partSlots;
  growth->moved = std::make_unique<std::atomic<bool>[]>(growth->parts);
  growth_ = std::move(growth);
  return true;
}

// Keys sit in runs of full slots; a key's run holds its home slot, and in
// the doubled table its home is the same slot or the same one in the upper
// half. Each part moves the runs that start in it, the last one wrapping
// round to the start; the keys of those runs land in the doubled table
// before the first free slot after the part (or its upper image), where
// the next part's keys begin, so parts moving side by side never touch
// the same slot.
bool SharedStateTable::moveSome() {
  Growth& g = *growth_;
  const std::size_t part = g.next.fetch_add(1, std::memory_order_relaxed);
  if (part >= g.parts) return false;
  std::uint64_t* bigger = g.memory.data();
  const std::size_t mask = slots() * 2 - 1;
  const std::size_t begin = part * g.partSlots;
  const std::size_t end = begin + g.partSlots;
  const std::size_t last = begin + slots();  // a table with no free slot ends here
  std::size_t j = begin;
  while (j < last && slots_[j & mask_] != 0) ++j;  // that run belongs to the part before
  for (; j < last && (j < end || slots_[j & mask_] != 0); ++j) {
    const std::uint64_t key = slots_[j & mask_];
    if (key == 0) continue;
    std::size_t i = key & mask;
    while (bigger[i] != 0) i = (i + 1) & mask;
    bigger[i] = key;
  }
  if (j > end + g.partSlots || j == last) g.keepOld.store(true);
  partMoved(part);
  return true;
}

// A part is read by its own move and, at its start, by the move of the
// part before: once both are done its pages go back.
void SharedStateTable::partMoved(std::size_t part) {
  Growth& g = *growth_;
  const std::size_t before = (part + g.parts - 1) % g.parts;
  const std::size_t after = (part + 1) % g.parts;
  g.moved[part].store(true);
  auto drop = [&](std::size_t p) {
    if (g.keepOld.load()) return;
    dropPages(slots_ + p * g.partSlots, g.partSlots * sizeof(std::uint64_t), memory_.bytes());
  };
  if (g.moved[before].load()) drop(part);
  if (after != part && g.moved[after].load()) drop(after);
}

void SharedStateTable::endGrow() {
  memory_ = std::move(growth_->memory);
  growth_.reset();
  slots_ = memory_.data();
  mask_ = mask_ * 2 + 1;
}

bool SharedStateTable::grow() {
  if (!beginGrow()) return false;
  while (moveSome()) {
  }
  endGrow();
  return true;
}

}  // namespace klondike::solver::detail
