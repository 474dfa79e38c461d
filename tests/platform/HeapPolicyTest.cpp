#include "platform/heap/OsHeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kUnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

constexpr std::uintptr_t kHugePage = 2 << 20;

struct HeapMapping {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool hugeAdvised = false;
};

// The heap's mappings, from the process's own map.
std::vector<HeapMapping> HeapMappings()
{
    std::ifstream maps("/proc/self/smaps");
    std::vector<HeapMapping> heap;
    HeapMapping mapping;
    bool inHeap = false;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("[heap]") != std::string::npos && line.find('-') < line.find(' ')) {
            inHeap = true;
            mapping = HeapMapping{std::stoull(line, nullptr, 16), std::stoull(line.substr(line.find('-') + 1), nullptr, 16)};
        } else if (line.rfind("VmFlags:", 0) == 0) {
            if (inHeap) {
                mapping.hugeAdvised = (line + " ").find(" hg ") != std::string::npos;
                heap.push_back(mapping);
            }
            inHeap = false;
        }
    }
    return heap;
}

long HugeAdvisedHeapKiB()
{
    long total = 0;
    for (const HeapMapping& mapping : HeapMappings()) {
        total += mapping.hugeAdvised ? static_cast<long>((mapping.end - mapping.begin) / 1024) : 0;
    }
    return total;
}

// How far into the heap's huge-advised stretch the address lies; none when outside it.
std::optional<std::uintptr_t> PlaceOnHugeAdvisedHeap(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const HeapMapping& mapping : HeapMappings()) {
        if (mapping.hugeAdvised && at >= mapping.begin && at < mapping.end)
            return at - mapping.begin;
    }
    return std::nullopt;
}

TEST(HeapPolicyTest, TheHeapServesItsNextBlocksFromAStretchOnHugePagesWhereTheKernelHasThem)
{
    if (kUnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps no C library heap";
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    ASSERT_EQ(HugeAdvisedHeapKiB(), 0);
    OsHeapPolicy::KeepFreedMemory();
    EXPECT_EQ(HugeAdvisedHeapKiB(), 24 * 1024);
    // Not from the heap below the stretch, where it would fault in 4 KiB at a time.
    void* next = std::malloc(1 << 20);
    const std::optional<std::uintptr_t> place = PlaceOnHugeAdvisedHeap(next);
    ASSERT_TRUE(place.has_value());
    EXPECT_LT(*place, kHugePage);
    std::free(next);
}

} // namespace
