#include "background/PAllCores.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Set on the threads a run starts, so that a run inside one of their tasks starts none.
thread_local bool onRunThread = false;

}  // namespace

unsigned PAllCores::Cores()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

void PAllCores::Run(std::uint64_t count, const std::function<void(std::uint64_t)>& task)
{
    Run(count, Cores(), task);
}

void PAllCores::Run(std::uint64_t count, unsigned threadLimit, const std::function<void(std::uint64_t)>& task)
{
    const std::uint64_t threads = onRunThread ? 1 : std::min<std::uint64_t>(count, threadLimit);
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
                onRunThread = true;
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
