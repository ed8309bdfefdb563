/*
 * Gives out and takes back zeroed blocks by one of two routes, and keeps the byte budget that
 * threads share. Where mmap exists, blocks of at least kHugePage bytes get a mapping of their own;
 * other blocks come from operator new and are cleared by hand. No record of the route is kept, so
 * dropPages and freeZeroed work it out again from the block's size.
 */
#include "zeroed_memory.h"

#include <cstdint>
#include <cstring>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define KLONDIKE_SOLVER_MMAP 1
#endif

namespace klondike::solver::detail {

namespace {
constexpr std::size_t kCacheLine = 64;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}  // namespace

void* allocateZeroed(std::size_t bytes) {
#ifdef KLONDIKE_SOLVER_MMAP
  if (bytes >= kHugePage) {
    // The spare huge page leaves room to round up: a mapping at 3 MiB starts its block at 4 MiB.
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

bool dropPages(void* p, std::size_t bytes, std::size_t blockBytes) {
#ifdef KLONDIKE_SOLVER_MMAP
  if (blockBytes < kHugePage) return false;
  const auto from = reinterpret_cast<std::uintptr_t>(p);
  // Rounding inward spares neighbouring data: for 1 to 7 MiB, only 2 to 6 MiB is dropped and the
  // result is false, though those pages are already gone.
  const auto begin = (from + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (from + bytes) & ~(kHugePage - 1);
  if (end <= begin) return false;
  if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) != 0) return false;
  return begin == from && end == from + bytes;
#else
  (void)p;
  (void)bytes;
  (void)blockBytes;
  return false;
#endif
}

bool MemoryLimit::take(std::size_t bytes) {
  const auto want = static_cast<std::ptrdiff_t>(bytes);
  std::ptrdiff_t left = left_.load();
  // A failed exchange reloads `left`, so the limit is tested again before each retry.
  while (left >= want)
    if (left_.compare_exchange_weak(left, left - want)) return true;
  return false;
}

void freeZeroed(void* p, std::size_t bytes) {
#ifdef KLONDIKE_SOLVER_MMAP
  // `bytes` must be the size allocated, since it picks the matching release.
  if (bytes >= kHugePage) {
    munmap(p, bytes);
    return;
  }
#endif
  ::operator delete(p, std::align_val_t{kCacheLine});
}

}  // namespace klondike::solver::detail
