#pragma once

#include <algorithm>

// The vector instructions a kernel may be built for, narrowest first: the baseline every build
// targets, and wider ones that a kernel compiled under a target attribute may use only where the
// processor and its system run them. A kernel's choice is made once, by Runnable, and a narrower
// one asked for is kept, so that tests can run each kernel this processor has side by side.
class VectorKernel {
public:
    enum Width { baseline, avx2, avx512bw };

    // The widest this processor runs; the baseline on other architectures.
    static Width Widest()
    {
#if defined(__x86_64__)
        static const Width widest = [] {
            __builtin_cpu_init();
            if (__builtin_cpu_supports("avx512bw"))
                return avx512bw;
            return __builtin_cpu_supports("avx2") ? avx2 : baseline;
        }();
        return widest;
#else
        return baseline;
#endif
    }

    // The width asked for where the processor runs it, else the widest it runs.
    static Width Runnable(Width wanted) { return std::min(wanted, Widest()); }
};
