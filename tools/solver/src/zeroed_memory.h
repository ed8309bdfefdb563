#pragma once

#include <atomic>
#include <cstddef>

namespace klondike::solver::detail {

// Zeroed memory for `bytes` of table slots, on a cache line; throws
// std::bad_alloc when there is none. A large table gets pages of its own on
// huge-page boundaries and asks for huge pages: its lookups land anywhere,
// and with small pages nearly every one also missed the TLB. Fresh pages
// come zeroed, so nothing needs clearing.
void* allocateZeroed(std::size_t bytes);
// Gives back what allocateZeroed(bytes) returned.
void freeZeroed(void* p, std::size_t bytes);
// Gives the system back the whole huge pages within [p, p + bytes) of a
// block of `blockBytes` from allocateZeroed, which is kept; they read as
// zero afterwards. Does nothing for a small block, whose pages are shared.
// True when that was the whole range, which then reads as zero.
bool dropPages(void* p, std::size_t bytes, std::size_t blockBytes);

// What the position tables of one solve may hold together, shared by all
// the threads that grow them.
class MemoryLimit {
 public:
  explicit MemoryLimit(std::size_t bytes) : left_(bytes) {}
  // False, taking nothing, when `bytes` more would pass the limit.
  bool take(std::size_t bytes);
  // Takes `bytes` even past the limit: a table too small to matter.
  void force(std::size_t bytes) { left_.fetch_sub(static_cast<std::ptrdiff_t>(bytes)); }
  void giveBack(std::size_t bytes) { left_.fetch_add(static_cast<std::ptrdiff_t>(bytes)); }

 private:
  std::atomic<std::ptrdiff_t> left_;
};

}  // namespace klondike::solver::detail
