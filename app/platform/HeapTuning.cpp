#include "platform/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nolvex {

void keepFreedHeapForReuse() {
#if defined(__GLIBC__)
  // Blocks under 4 MiB come from the heap rather than their own mapping; up to 32 MiB free at the
  // heap's end stays mapped, and each growth takes 16 MiB extra, untouched until used.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace nolvex
