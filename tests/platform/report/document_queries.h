#pragma once

// Helpers that read a generated document the way a reader of the page would:
// which texts stand on which page, in which order and where.

#include "platform/report/document.h"

#include <QStringList>

#include <optional>
#include <string>

namespace report::testing {

// The texts of every page in the order they were printed.
inline QStringList printedTexts(const Document& document)
{
    QStringList texts;
    for (const Page& page : document.pages()) {
        for (const PageItem& item : page.items) {
            if (item.kind == ItemKind::Text)
                texts << item.text;
        }
    }
    return texts;
}

inline QStringList printedTexts(const Document& document, int page)
{
    QStringList texts;
    const std::shared_ptr<const Page> read = document.page(page);
    for (const PageItem& item : read->items) {
        if (item.kind == ItemKind::Text)
            texts << item.text;
    }
    return texts;
}

struct Found {
    int page;
    QRect rect;
};

// Where text is printed (every occurrence, in print order).
inline std::vector<Found> findText(const Document& document, const QString& text)
{
    std::vector<Found> found;
    for (int p = 0; p < document.pageCount(); ++p) {
        const std::shared_ptr<const Page> page = document.page(p);
        for (const PageItem& item : page->items) {
            if (item.kind == ItemKind::Text && item.text == text)
                found.push_back({p, item.rect});
        }
    }
    return found;
}

// Where two documents differ (page count, an item of a page, the outline),
// empty when they are the same page for page and item for item.
inline std::string firstDifference(const Document& a, const Document& b)
{
    if (a.pageCount() != b.pageCount())
        return "page counts " + std::to_string(a.pageCount()) + " and " + std::to_string(b.pageCount());
    for (int p = 0; p < a.pageCount(); ++p) {
        const std::shared_ptr<const Page> leftPage = a.page(p);
        const std::shared_ptr<const Page> rightPage = b.page(p);
        const auto& left = leftPage->items;
        const auto& right = rightPage->items;
        const std::string where = "page " + std::to_string(p + 1);
        if (left.size() != right.size())
            return where + ": item counts " + std::to_string(left.size()) + " and " +
                   std::to_string(right.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            const PageItem& x = left[i];
            const PageItem& y = right[i];
            if (x.rect != y.rect || x.text != y.text || x.flags != y.flags || x.font != y.font ||
                x.image != y.image || x.penWidth != y.penWidth || x.kind != y.kind)
                return where + ", item " + std::to_string(i) + ": \"" + x.text.toStdString() + "\" and \"" +
                       y.text.toStdString() + "\"";
        }
    }
    if (a.outline().size() != b.outline().size())
        return "outline sizes differ";
    for (std::size_t i = 0; i < a.outline().size(); ++i) {
        const OutlineNode& x = a.outline()[i];
        const OutlineNode& y = b.outline()[i];
        if (x.text != y.text || x.page != y.page || x.y != y.y || x.level != y.level)
            return "outline node " + std::to_string(i);
    }
    return {};
}

} // namespace report::testing
