/*
 * Finds a text in a page's text items and collects the matches of a growing document in one list.
 * scan() reads the unread pages in order, appends what findInPage() returned already sorted, and
 * closes the page with its end offset in pageStarts_. matchesOn() and firstFrom() answer from
 * those offsets without searching again. matches_ and pageStarts_ belong together, so a new query
 * or restart() resets both and the next scan() begins at page 0.
 */
#include "platform/report/text_search.h"

#include "platform/report/document.h"

#include <algorithm>

namespace report {
namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Whether [start, start + length) of text is not joined to a letter or digit
// on either side.
bool standsAlone(const QString& text, qsizetype start, qsizetype length)
{
    const qsizetype end = start + length;
    return (start == 0 || !isWordCharacter(text[start - 1])) &&
           (end == text.size() || !isWordCharacter(text[end]));
}

} // namespace

std::vector<TextMatch> findInPage(const Page& page, int pageIndex, const SearchQuery& query)
{
    std::vector<TextMatch> found;
    if (query.isEmpty())
        return found;
    const Qt::CaseSensitivity sensitivity = query.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype length = query.text.size();
    for (std::size_t i = 0; i < page.items.size(); ++i) {
        const PageItem& item = page.items[i];
        if (item.kind != ItemKind::Text || item.text.size() < length)
            continue;
        qsizetype at = item.text.indexOf(query.text, 0, sensitivity);
        while (at >= 0) {
            if (!query.wholeWord || standsAlone(item.text, at, length)) {
                found.push_back(
                    {pageIndex, static_cast<int>(i), static_cast<int>(at), static_cast<int>(length)});
                // Resumes behind the match, so matches never overlap: "aa" in "aaaa" is found at 0
                // and 2.
                at = item.text.indexOf(query.text, at + length, sensitivity);
            } else {
                // A rejected place moves on by one character only, since a good one may overlap
                // it: the whole words "a a" in "ba a a" fail at 1 and hold at 3.
                at = item.text.indexOf(query.text, at + 1, sensitivity);
            }
        }
    }
    // Items are stored in the order they were laid out; a reader goes by rows.
    std::stable_sort(found.begin(), found.end(), [&page](const TextMatch& a, const TextMatch& b) {
        const QRect& ra = page.items[static_cast<std::size_t>(a.item)].rect;
        const QRect& rb = page.items[static_cast<std::size_t>(b.item)].rect;
        if (ra.top() != rb.top())
            return ra.top() < rb.top();
        if (ra.left() != rb.left())
            return ra.left() < rb.left();
        return a.item != b.item ? a.item < b.item : a.start < b.start;
    });
    return found;
}

void DocumentSearch::setQuery(SearchQuery query)
{
    query_ = std::move(query);
    restart();
}

void DocumentSearch::restart()
{
    matches_.clear();
    // The single 0 is the end of no pages, which makes pagesScanned() 0.
    pageStarts_.assign(1, 0);
}

void DocumentSearch::scan(const Document& document)
{
    for (int page = pagesScanned(); page < document.pageCount(); ++page) {
        const std::vector<TextMatch> found =
            findInPage(document.readPage(page, PageParts::Drawing), page, query_);
        matches_.insert(matches_.end(), found.begin(), found.end());
        // The end of this page is the start of the next; a page without matches repeats the
        // offset.
        pageStarts_.push_back(count());
    }
}

std::span<const TextMatch> DocumentSearch::matchesOn(int page) const
{
    if (page < 0 || page >= pagesScanned())
        return {};
    const auto first = static_cast<std::size_t>(pageStarts_[static_cast<std::size_t>(page)]);
    const auto last = static_cast<std::size_t>(pageStarts_[static_cast<std::size_t>(page) + 1]);
    return std::span<const TextMatch>(matches_).subspan(first, last - first);
}

int DocumentSearch::firstFrom(int page) const
{
    if (page < 0)
        page = 0;
    if (page >= pagesScanned())
        return -1;
    // With offsets 0, 2, 2, 5, page 1 has no match and yields 2, the first match of page 2.
    const int index = pageStarts_[static_cast<std::size_t>(page)];
    return index < count() ? index : -1;
}

} // namespace report
