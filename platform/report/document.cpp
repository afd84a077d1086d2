/*
 * Serves a report's pages from the compressed store through a short list of recently read ones.
 * Stored pages are not rewritten when the page count becomes known: the count is only recorded,
 * and readPage() puts it into each copy it reads. A change to what a read returns must therefore
 * also empty the recent list.
 */
#include "platform/report/document.h"

#include "platform/report/render_context.h"

#include <QStringList>

#include <algorithm>

namespace report {
namespace {

// The viewer's page, a thumbnail or two being drawn, the page a search is on.
constexpr std::size_t recentPagesKept = 4;

} // namespace

std::shared_ptr<const Page> Document::page(int index) const
{
    const auto recent = std::find_if(recentPages_.begin(), recentPages_.end(),
                                     [index](const auto& entry) { return entry.first == index; });
    if (recent != recentPages_.end()) {
        // Moves the hit to the front and keeps the others in order: with 7 5 3 1 kept, asking for
        // 3 gives 3 7 5 1.
        std::rotate(recentPages_.begin(), recent, recent + 1);
        return recentPages_.front().second;
    }
    auto page = std::make_shared<const Page>(readPage(index));
    // The page was read first, so a read that throws evicts nothing.
    if (recentPages_.size() == recentPagesKept)
        recentPages_.pop_back();
    recentPages_.insert(recentPages_.begin(), {index, page});
    return page;
}

Page Document::readPage(int index, PageParts parts) const
{
    Page page = pages_.read(index, parts);
    if (filledPageCount_ > 0) {
        for (PageItem& item : page.items) {
            if (item.flags & pendingPageCount)
                item.text = QString::number(filledPageCount_);
            else if (item.flags & pendingPageNofM)
                item.text = pageNofMText(index + 1, filledPageCount_);
            item.flags &= ~pendingMask;
        }
    }
    return page;
}

void Document::appendPage(const Page& page)
{
    // Appending shifts no index, so the pages kept read stay valid.
    pages_.append(page);
}

void Document::clearPages()
{
    pages_.clear();
    // Left set, the old count would be filled into the next pages appended.
    filledPageCount_ = 0;
    recentPages_.clear();
}

void Document::fillPageCounts(int count)
{
    filledPageCount_ = count;
    recentPages_.clear();
}

quint16 Document::addImage(const QImage& image)
{
    for (std::size_t i = 0; i < images_.size(); ++i) {
        // The key identifies shared pixel data, not equal pixels: copies of one QImage share an
        // entry, while a picture loaded twice gets two.
        if (images_[i].cacheKey() == image.cacheKey())
            return static_cast<quint16>(i);
    }
    images_.push_back(image);
    return static_cast<quint16>(images_.size() - 1);
}

QStringList Document::pageTexts(int page) const
{
    const Page read = readPage(page, PageParts::Drawing);
    std::vector<const PageItem*> texts;
    for (const PageItem& item : read.items) {
        if (item.kind == ItemKind::Text)
            texts.push_back(&item);
    }
    // Tops compare exactly: an item at top 500, left 900 comes before one at top 501, left 100.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top()
                                              : a->rect.left() < b->rect.left();
    });
    QStringList result;
    for (const PageItem* item : texts)
        result << item->text;
    return result;
}

int Document::drillAreaAt(int page, QPoint point) const
{
    if (page < 0 || page >= pageCount())
        return -1;
    const std::shared_ptr<const Page> read = this->page(page);
    const std::vector<DrillArea>& areas = read->drillAreas;
    int found = -1;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // Of areas 2000 and 500 high the second wins; at equal heights the earlier one stays.
        if (areas[i].rect.contains(point) &&
            (found < 0 || areas[i].rect.height() < areas[static_cast<std::size_t>(found)].rect.height()))
            found = static_cast<int>(i);
    }
    return found;
}

} // namespace report
