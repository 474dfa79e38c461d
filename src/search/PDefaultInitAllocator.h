#pragma once

#include <memory>
#include <new>
#include <utility>

// An allocator whose vectors leave new numbers unwritten when they grow by resize: a list made as
// long as its input to be filled and cut after need not be zeroed first.
template <typename T>
class PDefaultInitAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = PDefaultInitAllocator<U>;
    };

    PDefaultInitAllocator() = default;
    template <typename U>
    PDefaultInitAllocator(const PDefaultInitAllocator<U>&) noexcept
    {
    }

    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};
