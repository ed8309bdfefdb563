#include "state_table.h"

#include <algorithm>

namespace klondike::solver::detail {

namespace {
// Zero marks a free slot, so no stored hash may be zero.
std::uint64_t stored(std::uint64_t hash) { return hash == 0 ? 1 : hash; }
}  // namespace

void StateTable::reset() {
  if (slots_.size() > kKeepSlots || slots_.empty()) {
    std::vector<std::uint64_t>(kInitialSlots, 0).swap(slots_);
  } else {
    std::fill(slots_.begin(), slots_.end(), 0);
  }
  mask_ = slots_.size() - 1;
  size_ = 0;
}

bool StateTable::insert(std::uint64_t hash) {
  const std::uint64_t key = stored(hash);
  // The low bits of a Zobrist hash are as random as the high ones.
  for (std::size_t i = key & mask_;; i = (i + 1) & mask_) {
    const std::uint64_t slot = slots_[i];
    if (slot == key) return false;
    if (slot == 0) {
      slots_[i] = key;
      if (++size_ * 2 > slots_.size()) grow();
      return true;
    }
  }
}

bool StateTable::contains(std::uint64_t hash) const {
  const std::uint64_t key = stored(hash);
  for (std::size_t i = key & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == key) return true;
    if (slots_[i] == 0) return false;
  }
}

void StateTable::grow() {
  std::vector<std::uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  for (std::uint64_t key : old) {
    if (key == 0) continue;
    std::size_t i = key & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = key;
  }
}

}  // namespace klondike::solver::detail
