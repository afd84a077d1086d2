#pragma once

// Finding a text in a page document: in the texts the report placed on its
// pages (never in pixels), cell by cell.

#include <QString>

#include <span>
#include <vector>

namespace report {

class Document;
struct Page;

struct SearchQuery {
    QString text;
    bool matchCase = false;
    // Only where the text is not part of a longer word or number.
    bool wholeWord = false;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const SearchQuery& other) const = default;
};

// One place the text was found: characters [start, start + length) of the
// text item `item` (an index into the page's items) of page `page` (0-based).
struct TextMatch {
    int page = 0;
    int item = 0;
    int start = 0;
    int length = 0;

    bool operator==(const TextMatch& other) const = default;
};

// The matches on one page in reading order: top to bottom, left to right,
// then along each text. A match never runs from one text item into the next.
std::vector<TextMatch> findInPage(const Page& page, int pageIndex, const SearchQuery& query);

// The matches of one query over a document that may still be growing: scan()
// reads the pages that arrived since the last call, so a long report is
// read once however often it is asked.
class DocumentSearch {
public:
    const SearchQuery& query() const { return query_; }
    // Starts over with another query (no page read yet).
    void setQuery(SearchQuery query);
    // Forgets the pages read (a new document, or texts that changed).
    void restart();
    // Reads the pages of document not read yet.
    void scan(const Document& document);

    int pagesScanned() const { return static_cast<int>(pageStarts_.size()) - 1; }
    const std::vector<TextMatch>& matches() const { return matches_; }
    int count() const { return static_cast<int>(matches_.size()); }
    std::span<const TextMatch> matchesOn(int page) const;
    // Index of the first match on page or after it; -1 when there is none.
    int firstFrom(int page) const;

private:
    SearchQuery query_;
    std::vector<TextMatch> matches_;
    // Index in matches_ of the first match of each page read, and the end.
    std::vector<int> pageStarts_{0};
};

} // namespace report
