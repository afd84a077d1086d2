/*
 * Keeps pages as compressed bytes packed into large blocks, with a span of block, offset and size
 * for each page so that reading goes straight to it by index. The first append also sets the
 * dictionary that later pages are deflated against. Those bytes must stay unchanged while the
 * store holds pages, because inflating needs the same dictionary as deflating did.
 */
#include "platform/report/page_store.h"

#include "platform/report/deflate.h"
#include "platform/report/page_codec.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace report {
namespace {

// About a hundred pages of a report's rows each: one allocation per hundred
// pages, and at most one page's bytes left unused at the end of a block.
constexpr qsizetype blockSize = 256 * 1024;

} // namespace

void PageStore::append(const Page& page)
{
    QByteArray serialized = serializePage(page);
    const QByteArray packed = deflated(serialized, dictionary_);
    const Span span = place(packed.size());
    std::memcpy(blocks_[span.block].bytes.get() + span.offset, packed.constData(),
                static_cast<std::size_t>(packed.size()));
    spans_.push_back(span);
    if (spans_.size() == 1) {
        // The dictionary stays until clear(), so spare capacity left over from serializing is
        // given back first.
        serialized.squeeze();
        dictionary_ = std::move(serialized);
    }
}

PageStore::Span PageStore::place(qsizetype size)
{
    // A page larger than blockSize gets a block of exactly its own size: 300,000 bytes make a
    // block of 300,000 that is full at once, so the next page opens another.
    if (blocks_.empty() || blocks_.back().size - blocks_.back().used < size) {
        const qsizetype capacity = std::max(blockSize, size);
        blocks_.push_back(
            {std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(capacity)), capacity, 0});
    }
    Block& block = blocks_.back();
    const Span span{static_cast<quint32>(blocks_.size() - 1), static_cast<quint32>(block.used),
                    static_cast<quint32>(size)};
    block.used += size;
    return span;
}

Page PageStore::read(int index, PageParts parts) const
{
    if (index < 0 || index >= count())
        throw std::out_of_range("report: no page " + std::to_string(index + 1));
    const Span& span = spans_[static_cast<std::size_t>(index)];
    const QByteArrayView packed(blocks_[span.block].bytes.get() + span.offset, span.size);
    // The first page was compressed before there was a dictionary.
    return deserializePage(inflated(packed, index == 0 ? QByteArrayView() : QByteArrayView(dictionary_)),
                           parts);
}

void PageStore::clear()
{
    blocks_.clear();
    spans_.clear();
    spans_.shrink_to_fit();
    dictionary_.clear();
}

std::size_t PageStore::keptBytes() const
{
    std::size_t bytes = static_cast<std::size_t>(dictionary_.capacity()) + spans_.capacity() * sizeof(Span) +
                        blocks_.capacity() * sizeof(Block);
    // Blocks count with their whole size, since the unused tail is held too.
    for (const Block& block : blocks_)
        bytes += static_cast<std::size_t>(block.size);
    return bytes;
}

} // namespace report
