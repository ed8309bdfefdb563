#include "shared_table.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace klondike::solver::detail {

namespace {
// Zero marks a free slot, so no stored hash may be zero.
std::uint64_t stored(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
// A key starts at the first slot of its own cache line of eight and probes
// on from there, so nearly every lookup reads one line, and a board and
// the same board owing a move (their low bits are alike) share it.
constexpr std::size_t kLine = 8;
std::size_t home(std::uint64_t key) { return static_cast<std::size_t>(key) & ~(kLine - 1); }
// Past this many probes the table is treated as having no room: the
// position counts as new and is searched again if met again, which costs
// time but never cuts a line.
constexpr std::size_t kMaxProbes = 4096;
constexpr std::size_t kLeastSlots = 1024;
// Every helper gets some regions to move, and regions are small enough in a
// large table that fifteen helpers finish close together instead of most
// waiting for the one still moving its last region.
constexpr std::size_t kChunks = 64;
constexpr std::size_t kMostChunkSlots = std::size_t{1} << 14;
// The first slots are cleared in parts of this size.
constexpr std::size_t kClearSlots = std::size_t{1} << 15;
// Pages of the upper half are touched ahead this much at a time.
constexpr std::size_t kAheadPage = std::size_t{2} << 20;
}  // namespace

SharedStateTable::Memory::Memory(std::size_t slots) {
  try {
    slots_ = static_cast<std::uint64_t*>(allocateZeroed(slots * sizeof(std::uint64_t)));
    bytes_ = slots * sizeof(std::uint64_t);
  } catch (const std::bad_alloc&) {
    slots_ = nullptr;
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

SharedStateTable::SharedStateTable(std::size_t slots, MemoryLimit* limit, std::size_t maxSlots) {
  firstSlots_ = std::bit_ceil(std::max(slots, kLeastSlots));
  // With less address room than asked for, the table only grows less far:
  // once full it counts keys as new, which never cuts a line.
  for (std::size_t room = std::max(firstSlots_, std::bit_ceil(maxSlots)); !memory_ && room >= firstSlots_; room /= 2)
    memory_ = Memory(room);
  if (!memory_) throw std::bad_alloc();
  slots_ = memory_.data();
  mask_ = firstSlots_ - 1;
  limit_ = limit;
  charge(bytes());
  dirty_ = true;
}

SharedStateTable::~SharedStateTable() { finish(); }

bool SharedStateTable::charge(std::size_t bytes) {
  if (limit_ != nullptr) {
    // The first slots are too few to refuse.
    if (charged_ == 0) {
      limit_->force(bytes);
    } else if (!limit_->take(bytes)) {
      return false;
    }
  }
  charged_ += bytes;
  return true;
}

void SharedStateTable::giveBack(std::size_t bytes) {
  if (limit_ != nullptr) limit_->giveBack(bytes);
  charged_ -= bytes;
}

void SharedStateTable::restart(MemoryLimit* limit) {
  finish();
  limit_ = limit;
  charge(bytes());
  if (!armed_) armClear();
  armed_ = false;
}

void SharedStateTable::retire() {
  finish();
  armClear();
}

void SharedStateTable::armClear() {
  clearParts_ = dirty_ ? std::max<std::size_t>(slots() / kClearSlots, 1) : 0;
  clearNext_.store(0, std::memory_order_relaxed);
  clearDone_.store(0, std::memory_order_release);
  dirty_ = true;
  armed_ = true;
}

bool SharedStateTable::clearSome() {
  const std::size_t part = clearNext_.fetch_add(1, std::memory_order_relaxed);
  if (part >= clearParts_) return false;
  const std::size_t partSlots = slots() / clearParts_;
  std::memset(slots_ + part * partSlots, 0, partSlots * sizeof(std::uint64_t));
  clearDone_.fetch_add(1, std::memory_order_release);
  return true;
}

void SharedStateTable::finish() {
  growth_.reset();
  // Everything past the first slots goes back: what the table grew into,
  // and pages touched ahead for a growth that never came. Where pages
  // cannot go back, they are cleared.
  const std::size_t rest = (memory_.bytes() / sizeof(std::uint64_t) - firstSlots_) * sizeof(std::uint64_t);
  const bool touched = slots() > firstSlots_ || aheadPages_.load(std::memory_order_relaxed) != 0;
  if (touched && rest > 0 && !dropPages(slots_ + firstSlots_, rest, memory_.bytes()))
    std::memset(slots_ + firstSlots_, 0, std::min(rest, slots() * sizeof(std::uint64_t)));
  aheadPages_.store(0, std::memory_order_relaxed);
  aheadTried_.store(false, std::memory_order_relaxed);
  aheadCharged_ = false;
  mask_ = firstSlots_ - 1;
  giveBack(charged_);
  limit_ = nullptr;
}

bool SharedStateTable::insert(std::uint64_t hash) {
  const std::uint64_t key = stored(hash);
  std::size_t i = home(key) & mask_;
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
  std::size_t i = home(key) & mask_;
  if ((home(other) & mask_) != i) return !contains(board) && insert(hash);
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
  std::size_t i = home(key) & mask_;
  for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask_) {
    const std::uint64_t slot = std::atomic_ref<std::uint64_t>(slots_[i]).load(std::memory_order_relaxed);
    if (slot == key) return true;
    if (slot == 0) return false;
  }
  return false;
}

bool SharedStateTable::beginGrow() {
  if (slots() * 2 > memory_.bytes() / sizeof(std::uint64_t)) return false;
  // The upper half is taken from the limit, unless that was done ahead.
  if (!aheadCharged_ && !charge(bytes())) return false;
  aheadCharged_ = false;
  aheadPages_.store(0, std::memory_order_relaxed);
  auto growth = std::make_unique<Growth>();
  const std::size_t chunkSlots = std::clamp(slots() / kChunks, std::min(kLeastSlots, slots()), kMostChunkSlots);
  const std::size_t chunks = slots() / chunkSlots;
  growth->starts.resize(chunks + 1);
  for (std::size_t c = 0; c < chunks; ++c) {
    std::size_t j = c * chunkSlots;
    const std::size_t last = j + slots();
    while (j < last && slots_[j & mask_] != 0) ++j;  // that run belongs to the region before
    if (j == last) {
      // No free slot at all: there are no regions to split it into. Such a
      // table counts every key it cannot find as new (see insert).
      giveBack(bytes());
      return false;
    }
    growth->starts[c] = j;
  }
  growth->starts[chunks] = growth->starts[0] + slots();
  growth_ = std::move(growth);
  return true;
}

// Keys sit in runs of full slots; a key's run holds its home slot, and in
// the doubled table its home is the same slot or the same one in the upper
// half. Each run is taken out and put back in the doubled table: keys whose
// home stays land within the run's own slots again, the others within the
// same slots of the upper half (fewer keys, homes in the same stretch, fit
// where all of them fitted), so runs moved side by side never touch the
// same slot. A region, from a free slot to the next region's, holds whole
// runs; the last one wraps round to the start.
bool SharedStateTable::moveSome() {
  Growth& g = *growth_;
  const std::size_t region = g.next.fetch_add(1, std::memory_order_relaxed);
  if (region + 1 >= g.starts.size()) return false;
  const std::size_t mask = mask_ * 2 + 1;
  std::vector<std::uint64_t> run;
  for (std::size_t j = g.starts[region]; j < g.starts[region + 1];) {
    if (slots_[j & mask_] == 0) {
      ++j;
      continue;
    }
    run.clear();
    for (; slots_[j & mask_] != 0; ++j) {
      run.push_back(slots_[j & mask_]);
      slots_[j & mask_] = 0;
    }
    for (const std::uint64_t key : run) {
      std::size_t i = home(key) & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = key;
    }
  }
  return true;
}

void SharedStateTable::endGrow() {
  growth_.reset();
  aheadTried_.store(false, std::memory_order_relaxed);
  mask_ = mask_ * 2 + 1;
}

bool SharedStateTable::prepareGrow() {
  aheadTried_.store(true, std::memory_order_release);
  if (growth_ || aheadCharged_ || slots() * 2 > memory_.bytes() / sizeof(std::uint64_t)) return false;
  if (!charge(bytes())) return false;
  aheadCharged_ = true;
  aheadNext_.store(0, std::memory_order_relaxed);
  aheadPages_.store(std::max<std::size_t>(bytes() / kAheadPage, 1), std::memory_order_release);
  return true;
}

bool SharedStateTable::prepareSome() {
  const std::size_t pages = aheadPages_.load(std::memory_order_acquire);
  if (pages == 0 || aheadNext_.load(std::memory_order_relaxed) >= pages) return false;
  const std::size_t page = aheadNext_.fetch_add(1, std::memory_order_relaxed);
  if (page >= pages) return false;
  // One write to each small page of the upper half, in case the system
  // gives no huge ones; nothing reads there before the table grows.
  const std::size_t size = bytes() / pages;
  auto* upper = reinterpret_cast<volatile unsigned char*>(slots_ + slots()) + page * size;
  for (std::size_t b = 0; b < size; b += 4096) upper[b] = 0;
  return true;
}

bool SharedStateTable::grow() {
  if (!beginGrow()) return false;
  while (moveSome()) {
  }
  endGrow();
  return true;
}

}  // namespace klondike::solver::detail
