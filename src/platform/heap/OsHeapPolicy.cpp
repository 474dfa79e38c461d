#include "platform/heap/OsHeapPolicy.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The largest block the C library lets the heap serve rather than mapping it on its own;
// larger ones (a file read whole, say) still come from the system and go back to it.
constexpr int kHeapBlockLimit = 32 << 20;
// Freed memory at the top of the heap up to this much stays for the next allocation.
constexpr int kKeptAtTop = 64 << 20;
// The stretch of heap laid out on huge pages: what the program's start (some 6 MiB) and a
// search of a long template (10 MiB at 50 kb) take.
constexpr std::size_t kHugeStretch = 24 << 20;
constexpr std::uintptr_t kHugePage = 2 << 20;

// The heap below the stretch's first huge page, held for the life of the process. Never read:
// volatile, so that the compiler keeps the store and with it the shrinking that frees the rest.
void* volatile theHeadBelowStretch = nullptr;

}  // namespace

void OsHeapPolicy::KeepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    LayOnHugePages();
}

// A block a huge page longer than the stretch comes from the heap's top; nothing in it is
// touched, so it costs no memory until it is used. The stretch starts at the block's first
// huge page boundary. The block shrinks in place to the part below that boundary and is held:
// otherwise the next allocations would fill that part first, on small pages (up to 512
// faults, as the heap's start falls), and the search would reach the stretch only later.
// The rest goes back to the heap's top. Where the kernel does not give huge pages on
// request the advice is refused and the heap stays as it was.
void OsHeapPolicy::LayOnHugePages()
{
    void* block = std::malloc(kHugeStretch + kHugePage);
    if (block == nullptr)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const auto first = (start + kHugePage - 1) & ~(kHugePage - 1);
    madvise(reinterpret_cast<void*>(first), kHugeStretch, MADV_HUGEPAGE);
    if (first == start) {
        std::free(block);
        return;
    }
    theHeadBelowStretch = std::realloc(block, first - start);
}
