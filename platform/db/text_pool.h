#pragma once

#include "platform/db/large_buffer.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace db {

// The texts of one column in one buffer, each after its length (7 bits a
// byte), found again by where they start. While the column loads, the first
// distinct values are remembered, and a value seen before among them is kept
// once: a column of few distinct texts (codes, names, captions repeated on
// the rows of a group) holds one copy of each. A column whose values are
// mostly not among those remembered stops looking them up.
class TextPool {
public:
    TextPool();
    TextPool(TextPool&&) noexcept;
    TextPool& operator=(TextPool&&) noexcept;
    ~TextPool();

    // Where the value starts: a copy kept before, or the value appended.
    std::size_t add(std::string_view value);
    // The value appended, without looking for a copy.
    std::size_t append(std::string_view value);
    std::string_view at(std::size_t offset) const;
    std::size_t size() const { return bytes_.size(); }

    // Forgets the values remembered and gives back unused capacity.
    void finish();
    std::size_t memoryBytes() const;

private:
    // The remembered values by their offsets, hashed and compared by text.
    struct Hash {
        using is_transparent = void;
        const TextPool* pool;
        std::size_t operator()(std::size_t offset) const { return (*this)(pool->at(offset)); }
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    struct Equal {
        using is_transparent = void;
        const TextPool* pool;
        bool operator()(std::size_t a, std::size_t b) const { return a == b; }
        bool operator()(std::string_view text, std::size_t offset) const { return text == pool->at(offset); }
        bool operator()(std::size_t offset, std::string_view text) const { return text == pool->at(offset); }
    };
    using Known = std::unordered_set<std::size_t, Hash, Equal>;

    void weighLookups();

    LargeBuffer<char> bytes_;
    Known known_;
    std::size_t lookups_ = 0;
    std::size_t hits_ = 0;
    bool lookingUp_ = true;
};

} // namespace db
