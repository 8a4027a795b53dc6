#include "core/ProgramMemory.h"

#include <cstdlib>  // defines __GLIBC__ on the C library it concerns
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepLargeBlocksForReuse()
{
#if defined(__GLIBC__)
    // Blocks below this come from the heap rather than mappings of their own, and free memory at
    // the top of the heap is given back only beyond it.
    mallopt(M_MMAP_THRESHOLD, int(ProgramHeapKeeps));
    mallopt(M_TRIM_THRESHOLD, int(ProgramHeapKeeps));
#endif
}
