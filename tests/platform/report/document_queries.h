#pragma once

// Helpers that read a generated document the way a reader of the page would:
// which texts stand on which page, in which order and where.

#include "platform/report/document.h"

#include <QStringList>

#include <optional>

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
    for (const PageItem& item : document.pages().at(static_cast<std::size_t>(page)).items) {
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
        for (const PageItem& item : document.pages()[static_cast<std::size_t>(p)].items) {
            if (item.kind == ItemKind::Text && item.text == text)
                found.push_back({p, item.rect});
        }
    }
    return found;
}

} // namespace report::testing
