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
// Past this many probes the table is treated as having no room: the
// position counts as new and is searched again if met again, which costs
// time but never cuts a line.
constexpr std::size_t kMaxProbes = 4096;
constexpr std::size_t kLeastSlots = 1024;
// Growing moves the old table in parts of one huge page each: a part moved
// (and the one before it) is not read again, so its pages go back at once
// and the old and the new table are seldom held whole together.
constexpr std::size_t kPartSlots = std::size_t{1} << 18;
// Every helper gets some chunks to move.
constexpr std::size_t kChunks = 64;
// Taking the doubled table ahead holds the old and the new one whole
// together for a while; past this the old one's pages go back as the keys
// leave them instead.
constexpr std::size_t kAheadBytes = std::size_t{64} << 20;
constexpr std::size_t kAheadPage = std::size_t{2} << 20;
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

SharedStateTable::SharedStateTable(std::size_t slots, MemoryLimit* limit) {
  const std::size_t size = std::bit_ceil(std::max(slots, kLeastSlots));
  first_ = Memory(size);
  if (!first_) throw std::bad_alloc();
  slots_ = first_.data();
  mask_ = size - 1;
  limit_ = limit;
  charge(bytes());
  dirty_ = true;
}

SharedStateTable::~SharedStateTable() { finish(); }

bool SharedStateTable::charge(std::size_t bytes) {
  if (limit_ != nullptr) {
    // The first block is too small to refuse.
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
  // The keys left behind are cleared in parts of this size.
  constexpr std::size_t kClearSlots = std::size_t{1} << 15;
  clearParts_ = dirty_ ? std::max<std::size_t>(slots() / kClearSlots, 1) : 0;
  clearNext_.store(0, std::memory_order_relaxed);
  clearDone_.store(0, std::memory_order_release);
  dirty_ = true;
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
  ahead_ = Memory();
  aheadPages_.store(0, std::memory_order_relaxed);
  aheadTried_.store(false, std::memory_order_relaxed);
  grown_ = Memory();
  slots_ = first_.data();
  mask_ = first_.bytes() / sizeof(std::uint64_t) - 1;
  giveBack(charged_);
  limit_ = nullptr;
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
  auto growth = std::make_unique<Growth>();
  if (aheadPages_.load(std::memory_order_relaxed) != 0) {
    growth->memory = std::move(ahead_);
    growth->prepared = true;
    aheadPages_.store(0, std::memory_order_relaxed);
  } else {
    // Only the growth is taken from the limit: the old pages go back as
    // the keys leave them.
    if (!charge(bytes())) return false;
    growth->memory = Memory(slots() * 2);
    if (!growth->memory) {
      giveBack(bytes());
      return false;
    }
  }
  growth->partSlots = std::min(kPartSlots, slots());
  growth->parts = slots() / growth->partSlots;
  // Chunks small enough for every helper to get some, within one part.
  growth->chunkSlots = std::clamp(slots() / kChunks, std::min(kLeastSlots, growth->partSlots), growth->partSlots);
  growth->chunks = slots() / growth->chunkSlots;
  growth->moved = std::make_unique<std::atomic<std::size_t>[]>(growth->parts);
  growth_ = std::move(growth);
  return true;
}

// Keys sit in runs of full slots; a key's run holds its home slot, and in
// the doubled table its home is the same slot or the same one in the upper
// half. Each chunk moves the runs that start in it, the last one wrapping
// round to the start; the keys of those runs land in the doubled table
// before the first free slot after the chunk (or its upper image), where
// the next chunk's keys begin, so chunks moving side by side never touch
// the same slot.
bool SharedStateTable::moveSome() {
  Growth& g = *growth_;
  const std::size_t chunk = g.next.fetch_add(1, std::memory_order_relaxed);
  if (chunk >= g.chunks) return false;
  std::uint64_t* bigger = g.memory.data();
  const std::size_t mask = slots() * 2 - 1;
  const std::size_t begin = chunk * g.chunkSlots;
  const std::size_t end = begin + g.chunkSlots;
  const std::size_t last = begin + slots();  // a table with no free slot ends here
  std::size_t j = begin;
  while (j < last && slots_[j & mask_] != 0) ++j;  // that run belongs to the chunk before
  for (; j < last && (j < end || slots_[j & mask_] != 0); ++j) {
    const std::uint64_t key = slots_[j & mask_];
    if (key == 0) continue;
    std::size_t i = key & mask;
    while (bigger[i] != 0) i = (i + 1) & mask;
    bigger[i] = key;
  }
  const std::size_t part = begin / g.partSlots;
  if (j > (part + 2) * g.partSlots || j == last) g.keepOld.store(true);
  if (g.moved[part].fetch_add(1) + 1 == g.partSlots / g.chunkSlots) partMoved(part);
  return true;
}

// A part is read by its own chunks and, at its start, by the last chunk
// of the part before: once both parts are done its pages go back.
void SharedStateTable::partMoved(std::size_t part) {
  Growth& g = *growth_;
  const std::size_t before = (part + g.parts - 1) % g.parts;
  const std::size_t after = (part + 1) % g.parts;
  const std::size_t whole = g.partSlots / g.chunkSlots;
  auto drop = [&](std::size_t p) {
    if (g.keepOld.load()) return;
    dropPages(slots_ + p * g.partSlots, g.partSlots * sizeof(std::uint64_t), bytes());
  };
  if (g.moved[before].load() == whole) drop(part);
  if (after != part && g.moved[after].load() == whole) drop(after);
}

void SharedStateTable::endGrow() {
  // Taken ahead, the doubled table was charged whole: the old one goes back now.
  if (growth_->prepared) giveBack(bytes());
  if (slots_ == first_.data()) {
    // Kept for the next search: whatever pages were not given back yet go
    // now, and then it needs no clearing.
    dirty_ = !dropPages(slots_, bytes(), bytes());
  }
  grown_ = std::move(growth_->memory);
  growth_.reset();
  aheadTried_.store(false, std::memory_order_relaxed);
  slots_ = grown_.data();
  mask_ = mask_ * 2 + 1;
}

bool SharedStateTable::prepareGrow() {
  aheadTried_.store(true, std::memory_order_release);
  if (growth_ || aheadPages_.load(std::memory_order_relaxed) != 0 || 2 * bytes() > kAheadBytes) return false;
  if (!charge(2 * bytes())) return false;
  ahead_ = Memory(slots() * 2);
  if (!ahead_) {
    giveBack(2 * bytes());
    return false;
  }
  aheadNext_.store(0, std::memory_order_relaxed);
  aheadPages_.store(std::max<std::size_t>(ahead_.bytes() / kAheadPage, 1), std::memory_order_release);
  return true;
}

bool SharedStateTable::prepareSome() {
  const std::size_t pages = aheadPages_.load(std::memory_order_acquire);
  if (pages == 0 || aheadNext_.load(std::memory_order_relaxed) >= pages) return false;
  const std::size_t page = aheadNext_.fetch_add(1, std::memory_order_relaxed);
  if (page >= pages) return false;
  // One write to each small page, in case the system gives no huge ones.
  const std::size_t size = ahead_.bytes() / pages;
  auto* bytes = reinterpret_cast<volatile unsigned char*>(ahead_.data()) + page * size;
  for (std::size_t b = 0; b < size; b += 4096) bytes[b] = 0;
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
