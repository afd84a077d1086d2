#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace db {

// Allocator for the result store's column buffers. Large buffers come
// straight from mmap, aligned to 2 MiB and marked for transparent huge pages,
// so filling a column of a million rows takes a few hundred page faults
// instead of tens of thousands. Small buffers use the ordinary heap.
template <typename T>
class LargeAllocator {
public:
    using value_type = T;

    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept
    {}

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Threshold)
            return std::allocator<T>().allocate(n);
        const std::size_t mapped = roundUp(bytes, PageSize) + HugePage;
        void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        // Keep the 2 MiB-aligned part, give the rest back.
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = roundUp(start, HugePage);
        const std::size_t kept = roundUp(bytes, PageSize);
        if (aligned > start)
            munmap(raw, aligned - start);
        const std::uintptr_t end = start + mapped;
        if (end > aligned + kept)
            munmap(reinterpret_cast<void*>(aligned + kept), end - (aligned + kept));
        madvise(reinterpret_cast<void*>(aligned), kept, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Threshold)
            std::allocator<T>().deallocate(p, n);
        else
            munmap(p, roundUp(bytes, PageSize));
    }

    template <typename U>
    bool operator==(const LargeAllocator<U>&) const noexcept
    {
        return true;
    }

private:
    static constexpr std::size_t PageSize = 4096;
    static constexpr std::size_t HugePage = std::size_t(2) << 20;
    static constexpr std::size_t Threshold = std::size_t(4) << 20;

    static constexpr std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit)
    {
        return (value + unit - 1) / unit * unit;
    }
};

template <typename T>
using LargeVector = std::vector<T, LargeAllocator<T>>;

} // namespace db
