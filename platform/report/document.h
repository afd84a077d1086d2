#pragma once

#include "platform/report/font.h"
#include "platform/report/page.h"
#include "platform/report/page_store.h"

#include <QImage>
#include <QString>

#include <memory>
#include <ranges>
#include <utility>
#include <vector>

namespace report {

// A node of the outline: the page it points to and its depth (0 for the page
// nodes, 1 and more for group nodes under them).
struct OutlineNode {
    QString text;
    int page = 0; // 0-based
    Coord y = 0;
    int level = 0;
};

// A generated report: device-independent pages, the fonts and images they
// refer to, and the outline. Pages hold only their drawing items, never the
// data they were made from. A page is kept compressed once it is finished
// (page_store.h) and read back when it is asked for; the last few pages
// asked are kept read, for the viewer that draws and searches one page many
// times. The pages kept read make a const document a cache: read it from one
// thread at a time.
class Document {
public:
    Document() : fonts_(std::make_shared<FontTable>()) {}

    FontTable& fonts() { return *fonts_; }
    const FontTable& fonts() const { return *fonts_; }
    std::shared_ptr<FontTable> sharedFonts() const { return fonts_; }
    void setFonts(std::shared_ptr<FontTable> fonts) { fonts_ = std::move(fonts); }

    int pageCount() const { return pages_.count(); }
    // The page at index (0-based); throws std::out_of_range outside the
    // document. The page stays valid while the caller holds it.
    std::shared_ptr<const Page> page(int index) const;
    // The page at index read back anew, without keeping it (for reading
    // every page once: a search, a print, the thumbnails).
    Page readPage(int index, PageParts parts = PageParts::Whole) const;
    // Every page, read back one after another without disturbing the pages
    // kept read: `for (const Page& page : document.pages())`.
    auto pages(PageParts parts = PageParts::Whole) const
    {
        return std::views::iota(0, pageCount()) |
               std::views::transform([this, parts](int i) { return readPage(i, parts); });
    }
    // Keeps a finished page at the end of the document.
    void appendPage(const Page& page);
    void clearPages();
    // The page-count texts the pages were placed with while the count was
    // unknown (a report laid out in one pass) read count from now on.
    void fillPageCounts(int count);
    // The bytes the pages take as they are kept.
    std::size_t keptPageBytes() const { return pages_.keptBytes(); }

    std::vector<QImage>& images() { return images_; }
    const std::vector<QImage>& images() const { return images_; }
    quint16 addImage(const QImage& image);

    std::vector<OutlineNode>& outline() { return outline_; }
    const std::vector<OutlineNode>& outline() const { return outline_; }

    // The texts of a page, top to bottom and left to right (for searching).
    QStringList pageTexts(int page) const;
    // The index of the drill area of a page under a point (document units),
    // the innermost (shortest) one where they overlap; -1 when none.
    int drillAreaAt(int page, QPoint point) const;

private:
    std::shared_ptr<FontTable> fonts_;
    PageStore pages_;
    int filledPageCount_ = 0; // 0 while unknown
    // The pages asked last, the latest first.
    mutable std::vector<std::pair<int, std::shared_ptr<const Page>>> recentPages_;
    std::vector<QImage> images_;
    std::vector<OutlineNode> outline_;
};

} // namespace report
