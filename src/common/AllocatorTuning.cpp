#include "common/AllocatorTuning.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // The heap keeps up to 64 MB of free memory at its top instead of
    // trimming it after each large free. (A raised mapping threshold was
    // tried too: it made the PDF writer's growing buffers copy on every
    // reallocation and the saving slower.)
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
