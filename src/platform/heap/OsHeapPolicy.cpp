#include "platform/heap/OsHeapPolicy.h"

#include <malloc.h>

namespace {

// The largest block the C library lets the heap serve rather than mapping it on its own;
// larger ones (a file read whole, say) still come from the system and go back to it.
constexpr int kHeapBlockLimit = 32 << 20;
// Freed memory at the top of the heap up to this much stays for the next allocation.
constexpr int kKeptAtTop = 64 << 20;

}  // namespace

void OsHeapPolicy::KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
}
