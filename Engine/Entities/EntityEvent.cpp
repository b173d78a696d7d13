// Storage of event copies: freed blocks wait on a list per size for the next copy of that size.
#include <Engine/Entities/EntityEvent.h>
#include <new>
#include <vector>
#if defined(__SANITIZE_ADDRESS__)
#define EVENT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EVENT_POOL_ASAN 1
#endif
#endif
#if defined(EVENT_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace {

// Sizes go up in steps of 16 bytes (the alignment operator new gives); larger events are rare and
// go to the heap as they are.
constexpr size_t EVENT_SIZE_STEP = 16;
constexpr size_t EVENT_SIZE_POOLED = 256;
constexpr size_t EVENT_SIZE_CLASSES = EVENT_SIZE_POOLED / EVENT_SIZE_STEP;

// The free blocks of each size, held outside the blocks: a freed block is poisoned whole under the
// sanitizer, so that a use of a freed event is still caught, and the leak check still sees it held.
// The engine runs on one thread, so the lists need no lock; they and their blocks are never given back.
std::vector<void *> *const _aapvFree = new std::vector<void *>[EVENT_SIZE_CLASSES];

size_t SizeClass(size_t size) { return size == 0 ? 0 : (size - 1) / EVENT_SIZE_STEP; }

}  // namespace

void *CEntityEvent::operator new(size_t size) {
  if (size > EVENT_SIZE_POOLED) return ::operator new(size);
  const size_t iClass = SizeClass(size);
  const size_t sizeBlock = (iClass + 1) * EVENT_SIZE_STEP;
  std::vector<void *> &apvFree = _aapvFree[iClass];
  if (apvFree.empty()) return ::operator new(sizeBlock);
  void *pv = apvFree.back();
  apvFree.pop_back();
  ASAN_UNPOISON_MEMORY_REGION(pv, sizeBlock);
  return pv;
}

void CEntityEvent::operator delete(void *pv, size_t size) noexcept {
  if (pv == nullptr) return;
  if (size > EVENT_SIZE_POOLED) {
    ::operator delete(pv);
    return;
  }
  const size_t iClass = SizeClass(size);
  try {
    _aapvFree[iClass].push_back(pv);
  } catch (...) {
    // No room to keep it: the block goes back to the heap.
    ::operator delete(pv);
    return;
  }
  ASAN_POISON_MEMORY_REGION(pv, (iClass + 1) * EVENT_SIZE_STEP);
}
