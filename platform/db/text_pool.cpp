#include "platform/db/text_pool.h"

#include <utility>

namespace db {

namespace {

// Values remembered at most: enough for the codes, names and captions a
// column repeats, few enough that looking them up stays cheap.
constexpr std::size_t KnownLimit = 4096;
// Lookups weighed at a time once that many values are remembered.
constexpr std::size_t LookupWindow = 16384;

} // namespace

TextPool::TextPool() : known_(0, Hash{this}, Equal{this}) {}

// The lookup refers to its pool: a moved pool gets a lookup of its own.
TextPool::TextPool(TextPool&& other) noexcept
    : bytes_(std::move(other.bytes_))
    , known_(0, Hash{this}, Equal{this})
    , lookups_(other.lookups_)
    , hits_(other.hits_)
    , lookingUp_(other.lookingUp_)
{
    for (std::size_t offset : other.known_)
        known_.insert(offset);
    other.known_.clear();
}

TextPool& TextPool::operator=(TextPool&& other) noexcept
{
    bytes_ = std::move(other.bytes_);
    lookups_ = other.lookups_;
    hits_ = other.hits_;
    lookingUp_ = other.lookingUp_;
    known_.clear();
    for (std::size_t offset : other.known_)
        known_.insert(offset);
    other.known_.clear();
    return *this;
}

TextPool::~TextPool() = default;

std::size_t TextPool::add(std::string_view value)
{
    if (!lookingUp_)
        return append(value);
    ++lookups_;
    weighLookups();
    if (const auto found = known_.find(value); found != known_.end()) {
        ++hits_;
        return *found;
    }
    const std::size_t offset = append(value);
    if (known_.size() < KnownLimit)
        known_.insert(offset);
    return offset;
}

// Once the remembered values are as many as kept, every window of lookups
// that finds fewer than a quarter of its values among them ends the looking
// up: the values are mostly distinct, and hashing them costs more than the
// copies it saves.
void TextPool::weighLookups()
{
    if (known_.size() < KnownLimit || lookups_ < LookupWindow)
        return;
    if (hits_ * 4 < lookups_) {
        lookingUp_ = false;
        known_ = Known(0, Hash{this}, Equal{this});
    }
    lookups_ = hits_ = 0;
}

std::size_t TextPool::append(std::string_view value)
{
    const std::size_t offset = bytes_.size();
    char length[10];
    std::size_t used = 0;
    std::size_t rest = value.size();
    do {
        length[used++] = static_cast<char>((rest & 0x7F) | (rest > 0x7F ? 0x80 : 0));
        rest >>= 7;
    } while (rest);
    bytes_.append(length, used);
    bytes_.append(value.data(), value.size());
    return offset;
}

std::string_view TextPool::at(std::size_t offset) const
{
    const char* at = bytes_.data() + offset;
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return std::string_view(at, length);
}

void TextPool::finish()
{
    lookingUp_ = false;
    known_ = Known(0, Hash{this}, Equal{this});
    bytes_.shrink_to_fit();
}

std::size_t TextPool::memoryBytes() const
{
    return bytes_.capacity() + known_.size() * (sizeof(std::size_t) + 2 * sizeof(void*)) +
           known_.bucket_count() * sizeof(void*);
}

} // namespace db
