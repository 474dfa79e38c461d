#include "platform/heap/OsHeapPolicy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kUnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// The kilobytes of the heap's mappings that are advised onto huge pages, from the process's
// own map.
long HugeAdvisedHeapKiB()
{
    std::ifstream maps("/proc/self/smaps");
    long total = 0;
    long size = 0;
    bool inHeap = false;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("[heap]") != std::string::npos && line.find('-') < line.find(' ')) {
            inHeap = true;
        } else if (line.rfind("Size:", 0) == 0) {
            std::istringstream(line.substr(5)) >> size;
        } else if (line.rfind("VmFlags:", 0) == 0) {
            if (inHeap && (line + " ").find(" hg ") != std::string::npos)
                total += size;
            inHeap = false;
        }
    }
    return total;
}

TEST(HeapPolicyTest, TheFirstStretchOfTheHeapLiesOnHugePagesWhereTheKernelHasThem)
{
    if (kUnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator keeps no C library heap";
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    ASSERT_EQ(HugeAdvisedHeapKiB(), 0);
    OsHeapPolicy::KeepFreedMemory();
    // 16 MiB laid out, less at most one huge page at either end for alignment.
    EXPECT_GE(HugeAdvisedHeapKiB(), 12 * 1024);
    EXPECT_LE(HugeAdvisedHeapKiB(), 18 * 1024);
}

} // namespace
