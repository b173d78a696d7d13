#pragma once
// Counts the heap allocations of a benchmark's program: included by one source of each benchmark,
// it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace vl_bench {
inline std::atomic<long long> _ctAllocations{0};
}  // namespace vl_bench

// Kept out of line: inlined, the compiler pairs a new expression's pointer with free() and warns.
[[gnu::noinline]] void *operator new(size_t size) {
  vl_bench::_ctAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void *p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void *p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void *p, size_t) noexcept { std::free(p); }
