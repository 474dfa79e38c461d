#include "background/PAllCores.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void PAllCores::Run(std::uint64_t count, const std::function<void(std::uint64_t)>& task)
{
    const std::uint64_t threads = std::min<std::uint64_t>(count, std::max(1u, std::thread::hardware_concurrency()));
    if (threads <= 1) {
        for (std::uint64_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    std::atomic<std::uint64_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    {
        std::vector<std::jthread> workers;
        for (std::uint64_t t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                try {
                    for (std::uint64_t i = next++; i < count; i = next++)
                        task(i);
                } catch (...) {
                    std::lock_guard lock(failureLock);
                    if (!failure)
                        failure = std::current_exception();
                    next = count;
                }
            });
    }
    if (failure)
        std::rethrow_exception(failure);
}
