/*
 * Finds the lines of a generated report by position: an item's place relative to the margin and
 * the column table decides which column it belongs to.
 */
#include "tests/statement/support/printed_rows.h"

#include <cstdlib>

namespace statement::testing {

std::vector<PrintedRow> rowsCaptioned(const report::Document& document, const QString& caption,
                                      const report::ColumnTable& columns, double lineOffsetMm)
{
    const report::Coord margin = report::fromMm(6.35);
    std::vector<PrintedRow> rows;
    for (const report::Page& page : document.pages()) {
        for (const report::PageItem& captionItem : page.items) {
            if (captionItem.kind != report::ItemKind::Text || captionItem.text != caption ||
                std::abs(captionItem.rect.left() - margin - report::fromMm(columns.column(1).leftMm)) > 1)
                continue;
            // Offset zero reads the caption's own line. Another offset may meet no text there, and
            // the row is then still added, empty.
            const int top = captionItem.rect.top() + report::fromMm(lineOffsetMm);
            PrintedRow row;
            for (const report::PageItem& item : page.items) {
                if (item.kind != report::ItemKind::Text || std::abs(item.rect.top() - top) > 1)
                    continue;
                // Columns count from 1; a second text at the same place in the line replaces the
                // first.
                for (int c = 1; c <= columns.size(); ++c) {
                    if (std::abs(item.rect.left() - margin - report::fromMm(columns.column(c).leftMm)) <= 1)
                        row[c] = item.text;
                }
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace statement::testing
