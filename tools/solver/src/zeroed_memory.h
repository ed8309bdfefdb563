#pragma once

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

}  // namespace klondike::solver::detail
