#pragma once
// Runs task(0) ... task(count - 1) on as many threads as there are cores (the calling thread
// alone when there is one task or one core); the first failure is thrown on once all have
// stopped. A task that runs tasks of its own runs them on its own thread: the cores are taken.

#include <cstdint>
#include <functional>

class PAllCores {
public:
    static void Run(std::uint64_t count, const std::function<void(std::uint64_t)>& task);
    // As Run, on at most that many threads.
    static void Run(std::uint64_t count, unsigned threads, const std::function<void(std::uint64_t)>& task);
    static unsigned Cores();
};
