#pragma once

#include "platform/db/large_buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace db {

// A growable array of signed integers, each kept in the fewest bytes that
// hold every value stored so far (1, 2, 4 or 8): a column of small codes,
// days or scaled decimals takes one to four bytes a value instead of eight.
// A value that needs more bytes widens the whole array once.
class PackedIntegers {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int width() const { return width_; }

    std::int64_t operator[](std::size_t i) const
    {
        const char* at = bytes_.data() + i * static_cast<std::size_t>(width_);
        switch (width_) {
        case 1:
            return read<std::int8_t>(at);
        case 2:
            return read<std::int16_t>(at);
        case 4:
            return read<std::int32_t>(at);
        default:
            return read<std::int64_t>(at);
        }
    }

    void push_back(std::int64_t value)
    {
        const int needed = widthFor(value);
        if (needed > width_)
            widen(needed);
        char at[8];
        switch (width_) {
        case 1:
            write(at, static_cast<std::int8_t>(value));
            break;
        case 2:
            write(at, static_cast<std::int16_t>(value));
            break;
        case 4:
            write(at, static_cast<std::int32_t>(value));
            break;
        default:
            write(at, value);
            break;
        }
        bytes_.append(at, static_cast<std::size_t>(width_));
        ++size_;
    }

    void reserve(std::size_t count) { bytes_.reserve(count * static_cast<std::size_t>(width_)); }
    void shrink_to_fit() { bytes_.shrink_to_fit(); }
    std::size_t capacityBytes() const { return bytes_.capacity(); }

private:
    template <typename T>
    static std::int64_t read(const char* at)
    {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    template <typename T>
    static void write(char* at, T value)
    {
        std::memcpy(at, &value, sizeof value);
    }

    static int widthFor(std::int64_t value)
    {
        if (value >= INT8_MIN && value <= INT8_MAX)
            return 1;
        if (value >= INT16_MIN && value <= INT16_MAX)
            return 2;
        if (value >= INT32_MIN && value <= INT32_MAX)
            return 4;
        return 8;
    }

    // Rewrites every value at the new width.
    void widen(int width)
    {
        PackedIntegers wider;
        wider.width_ = width;
        wider.reserve(size_ + size_ / 2 + 16);
        for (std::size_t i = 0; i < size_; ++i)
            wider.push_back((*this)[i]);
        *this = std::move(wider);
    }

    LargeBuffer<char> bytes_;
    std::size_t size_ = 0;
    int width_ = 1;
};

} // namespace db
