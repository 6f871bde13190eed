#include "platform/freed_memory.h"

// (Any C library header says which C library this is.)
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool releaseFreedMemory()
{
#if defined(__GLIBC__)
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}
