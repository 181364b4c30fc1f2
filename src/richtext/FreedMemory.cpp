#include "richtext/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReleaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // Elsewhere the C library returns large blocks itself.
}
