#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <utility>

namespace db {

// A growable array of plain values for the result store's columns, which
// fill while a result streams in and whose final size is not known ahead.
// Small buffers live on the heap. Larger ones are mappings of their own that
// grow by moving their pages into a larger mapping (mremap) rather than by
// copying: growing never holds two copies of a column, and pages reserved but
// never written take no memory. From 4 MiB on they are aligned to 2 MiB and
// marked for transparent huge pages, so a million-row column takes a few
// hundred page faults instead of tens of thousands.
template <typename T>
class LargeBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    LargeBuffer() = default;
    ~LargeBuffer() { release(); }
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;
    LargeBuffer(LargeBuffer&& other) noexcept { swap(other); }
    LargeBuffer& operator=(LargeBuffer&& other) noexcept
    {
        LargeBuffer(std::move(other)).swap(*this);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void push_back(T value)
    {
        if (size_ == capacity_)
            reserve(size_ + 1);
        data_[size_++] = value;
    }

    void append(const T* values, std::size_t count)
    {
        if (count == 0)
            return;
        if (size_ + count > capacity_)
            reserve(size_ + count);
        std::memcpy(data_ + size_, values, count * sizeof(T));
        size_ += count;
    }

    // New values are zero.
    void resize(std::size_t count)
    {
        if (count > capacity_)
            reserve(count);
        if (count > size_)
            std::memset(static_cast<void*>(data_ + size_), 0, (count - size_) * sizeof(T));
        size_ = count;
    }

    // Grows to at least `count` values, at least doubling, so that appending
    // one value at a time costs amortised constant time.
    void reserve(std::size_t count)
    {
        if (count > capacity_)
            reallocate(std::max({count, capacity_ * 2, MinimumCapacity}));
    }

    void shrink_to_fit()
    {
        if (size_ < capacity_)
            reallocate(size_);
    }

private:
    static constexpr std::size_t PageSize = 4096;
    static constexpr std::size_t HugePage = std::size_t(2) << 20;
    static constexpr std::size_t MapThreshold = std::size_t(64) << 10; // bytes; below it, the heap
    static constexpr std::size_t HugeThreshold = std::size_t(4) << 20; // bytes; from it, huge pages
    static constexpr std::size_t MinimumCapacity = 16;

    static constexpr std::size_t roundUp(std::size_t value, std::size_t unit)
    {
        return (value + unit - 1) / unit * unit;
    }

    static bool isMapped(std::size_t capacity) { return capacity * sizeof(T) >= MapThreshold; }
    static std::size_t mappedBytes(std::size_t capacity) { return roundUp(capacity * sizeof(T), PageSize); }

    // A fresh mapping of `bytes` (a multiple of the page size); from the huge
    // page threshold on, starting on a 2 MiB boundary and marked for huge pages.
    static void* map(std::size_t bytes)
    {
        const bool huge = bytes >= HugeThreshold;
        const std::size_t reserved = huge ? bytes + HugePage : bytes;
        void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            throw std::bad_alloc();
        if (!huge)
            return raw;
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = roundUp(start, HugePage);
        if (aligned > start)
            munmap(raw, aligned - start);
        const std::uintptr_t end = start + reserved;
        if (end > aligned + bytes)
            munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
        madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }

    // A mapping of `newBytes` holding the pages of the mapping at data_.
    void* growMapping(std::size_t oldBytes, std::size_t newBytes)
    {
        // In place when the addresses after it are free.
        void* grown = mremap(data_, oldBytes, newBytes, 0);
        if (grown != MAP_FAILED) {
            if (newBytes >= HugeThreshold)
                madvise(grown, newBytes, MADV_HUGEPAGE);
            return grown;
        }
        // Else the pages move to the start of a new mapping; one made by
        // map() keeps huge pages aligned.
        void* fresh = map(newBytes);
        if (mremap(data_, oldBytes, oldBytes, MREMAP_MAYMOVE | MREMAP_FIXED, fresh) == MAP_FAILED) {
            munmap(fresh, newBytes);
            throw std::bad_alloc();
        }
        return fresh;
    }

    void reallocate(std::size_t capacity)
    {
        if (capacity == 0) {
            release();
            return;
        }
        const std::size_t kept = std::min(size_, capacity) * sizeof(T);
        void* fresh = nullptr;
        if (!isMapped(capacity)) {
            if (data_ && isMapped(capacity_)) {
                fresh = std::malloc(capacity * sizeof(T));
                if (fresh)
                    std::memcpy(fresh, data_, kept);
                munmap(data_, mappedBytes(capacity_));
            } else {
                fresh = std::realloc(data_, capacity * sizeof(T));
            }
            if (!fresh)
                throw std::bad_alloc();
        } else if (data_ && isMapped(capacity_)) {
            const std::size_t oldBytes = mappedBytes(capacity_);
            const std::size_t newBytes = mappedBytes(capacity);
            if (newBytes > oldBytes) {
                fresh = growMapping(oldBytes, newBytes);
            } else {
                if (newBytes < oldBytes)
                    munmap(reinterpret_cast<char*>(data_) + newBytes, oldBytes - newBytes);
                fresh = data_;
            }
        } else {
            fresh = map(mappedBytes(capacity));
            if (data_) {
                std::memcpy(fresh, data_, kept);
                std::free(data_);
            }
        }
        data_ = static_cast<T*>(fresh);
        capacity_ = capacity;
        size_ = std::min(size_, capacity);
    }

    void release() noexcept
    {
        if (!data_)
            return;
        if (isMapped(capacity_))
            munmap(data_, mappedBytes(capacity_));
        else
            std::free(data_);
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

    void swap(LargeBuffer& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace db
