#pragma once

#include "platform/report/page.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <vector>

namespace report {

// The finished pages of a document in little memory: each page serialized
// (page_codec.h) and compressed (deflate.h) against the first page, whose
// header, column headings, styles and drill-key settings the later pages
// repeat. The compressed pages lie one after another in large blocks, so a
// long report costs no allocation per page and leaves no holes between the
// short-lived allocations of its layout. A page is read back whole, exactly
// as it was appended.
class PageStore {
public:
    int count() const { return static_cast<int>(spans_.size()); }
    void append(const Page& page);
    // Throws std::out_of_range outside 0..count() - 1.
    Page read(int index, PageParts parts = PageParts::Whole) const;
    void clear();
    // What the kept pages take: their blocks, where each page lies, and the
    // first page's serialized bytes the others are compressed against.
    std::size_t keptBytes() const;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;
        qsizetype used = 0;
    };
    struct Span {
        quint32 block = 0;
        quint32 offset = 0;
        quint32 size = 0;
    };
    // Where a compressed page of that size goes: the last block's free end,
    // or a new block.
    Span place(qsizetype size);

    std::vector<Block> blocks_;
    std::vector<Span> spans_;
    QByteArray dictionary_;
};

} // namespace report
