#pragma once

// Internal to the generator and the components: the state a component reads
// while it is drawn.

#include "platform/core/date_time.h"
#include "platform/report/document.h"

#include <functional>
#include <vector>

namespace report {

class DataPipeline;
class Layout;

// Texts that can only be known once the last page is known (one-pass
// reports) are marked in PageItem::flags and filled in at the end.
constexpr quint32 pendingPageCount = 1u << 30;
constexpr quint32 pendingPageNofM = 1u << 29;
constexpr quint32 pendingMask = pendingPageCount | pendingPageNofM;

// A piece of a band that is never split across pages: a whole band, or the
// part of a band above, between or below the rows of its subreports.
struct Slice {
    Coord height = 0;
    std::vector<PageItem> items;      // y from the slice's top
    std::vector<OutlineNode> outline; // y from the slice's top
    std::vector<DrillArea> drills;    // y from the slice's top; across the body when placed
};

struct RenderContext {
    Document* document = nullptr;
    DataPipeline* pipeline = nullptr; // of the layout being printed
    int page = 1;
    int pageCount = 0; // 0 while unknown
    core::DateTime printTime;
    // False in a counting pass: only heights matter, so fixed-size
    // components skip their text.
    bool produceItems = true;
    // Prints a subreport's layout into slices.
    std::function<void(Layout&, std::vector<Slice>&)> runSubReport;
};

QString pageNofMText(int page, int count);

} // namespace report
