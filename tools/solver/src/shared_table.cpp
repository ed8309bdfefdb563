#include "shared_table.h"

#include <bit>

namespace klondike::solver::detail {

namespace {
// Zero marks a free slot, so no stored hash may be zero.
std::uint64_t stored(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
// Past this many probes the table is treated as having no room: the
// position counts as new and is searched again if met again, which costs
// time but never cuts a line.
constexpr std::size_t kMaxProbes = 4096;
}  // namespace

SharedStateTable::SharedStateTable(std::size_t slots) {
  const std::size_t size = std::bit_ceil(slots < 1024 ? std::size_t{1024} : slots);
  slots_ = std::make_unique<std::atomic<std::uint64_t>[]>(size);  // all zero
  mask_ = size - 1;
}

bool SharedStateTable::insert(std::uint64_t hash) {
  const std::uint64_t key = stored(hash);
  std::size_t i = key & mask_;
  for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask_) {
    std::uint64_t slot = slots_[i].load(std::memory_order_relaxed);
    if (slot == key) return false;
    if (slot == 0) {
      if (slots_[i].compare_exchange_strong(slot, key, std::memory_order_relaxed)) return true;
      if (slot == key) return false;  // another search stored it just now
    }
  }
  return true;
}

bool SharedStateTable::contains(std::uint64_t hash) const {
  const std::uint64_t key = stored(hash);
  std::size_t i = key & mask_;
  for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask_) {
    const std::uint64_t slot = slots_[i].load(std::memory_order_relaxed);
    if (slot == key) return true;
    if (slot == 0) return false;
  }
  return false;
}

}  // namespace klondike::solver::detail
