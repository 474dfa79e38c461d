#include "platform/heap/OsHeapPolicy.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The largest block the C library lets the heap serve rather than mapping it on its own;
// larger ones (a file read whole, say) still come from the system and go back to it.
constexpr int kHeapBlockLimit = 32 << 20;
// Freed memory at the top of the heap up to this much stays for the next allocation.
constexpr int kKeptAtTop = 64 << 20;
// The stretch of heap laid out on huge pages: what a search of a long template takes.
constexpr std::size_t kHugeStretch = 16 << 20;
constexpr std::uintptr_t kHugePage = 2 << 20;

}  // namespace

void OsHeapPolicy::KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    LayOnHugePages();
}

// A block as large as the stretch, taken and freed, leaves the heap's top that long; nothing in
// it is touched, so it costs no memory until it is used. Where the kernel does not give huge
// pages on request the advice is refused and the heap stays as it was.
void OsHeapPolicy::LayOnHugePages()
{
    void* block = std::malloc(kHugeStretch);
    if (block == nullptr)
        return;
    const auto first = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    std::free(block);
}
