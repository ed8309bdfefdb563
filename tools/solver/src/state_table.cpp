#include "state_table.h"

#include <cstring>
#include <new>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define KLONDIKE_SOLVER_MMAP 1
#endif

namespace klondike::solver::detail {

namespace {

constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Zeroed memory for `bytes` of slots, on a cache line. A large table gets
// pages of its own on huge-page boundaries, and asks for huge pages: its
// lookups land anywhere, and with small pages nearly every one also missed
// the TLB. Fresh pages come zeroed, so nothing needs clearing.
void* allocateZeroed(std::size_t bytes) {
#ifdef KLONDIKE_SOLVER_MMAP
  if (bytes >= kHugePage) {
    const std::size_t mapped = bytes + kHugePage;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (begin + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > begin) munmap(p, aligned - begin);
    munmap(reinterpret_cast<void*>(aligned + bytes), begin + mapped - (aligned + bytes));
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // only a hint: failure is harmless
#endif
    return reinterpret_cast<void*>(aligned);
  }
#endif
  void* p = ::operator new(bytes, std::align_val_t{kCacheLine});
  std::memset(p, 0, bytes);
  return p;
}

void freeZeroed(void* p, std::size_t bytes) {
#ifdef KLONDIKE_SOLVER_MMAP
  if (bytes >= kHugePage) {
    munmap(p, bytes);
    return;
  }
#endif
  ::operator delete(p, std::align_val_t{kCacheLine});
}

}  // namespace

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
  if (capacity_ > kKeepSlots || slots_ == nullptr) {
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
    std::size_t i = home(key) & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = key;
  }
  freeZeroed(old, oldCapacity * sizeof(std::uint64_t));
}

}  // namespace klondike::solver::detail
