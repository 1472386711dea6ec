#include "platform/base/memory_reuse.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace vex {

void KeepFreedMemoryForReuse() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  // Blocks up to the largest threshold glibc takes come from the heap, and
  // the heap is trimmed only when far more than the programs' peak is free.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace vex
