/*
 * Turns a generated document into plain text that tests can compare. Each page's items are grouped
 * by their top edge and sorted by their left edge, so the dump follows the position on the page
 * and not the order in which the items were added. Items without a text form are left out.
 */
#include "tests/statement/reports/document_dump.h"

#include <QRegularExpression>

#include <map>

namespace statement::testing {
namespace {

// Coordinates count hundredths of a millimetre: 1270 reads "12.7".
QString millimetres(report::Coord value)
{
    return QString::number(value / 100.0, 'f', 1);
}

QString textOf(const report::PageItem& item)
{
    // Anchored at both ends, so a date and time inside a longer text is kept as printed.
    static const QRegularExpression issueDate(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
    switch (item.kind) {
    case report::ItemKind::Text:
        return issueDate.match(item.text).hasMatch() ? QStringLiteral("<emissão>") : item.text;
    case report::ItemKind::Check:
        return (item.flags & 1u) ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    case report::ItemKind::Image:
        return QStringLiteral("[imagem]");
    default:
        return {};
    }
}

} // namespace

QString dumpDocument(const report::Document& document)
{
    QString dump;
    for (int p = 0; p < document.pageCount(); ++p) {
        dump += QStringLiteral("=== página %1 de %2\n").arg(p + 1).arg(document.pageCount());
        // Tops must be equal to share a line. The multimap keeps texts that start at the same left
        // edge, in item order.
        std::map<report::Coord, std::multimap<report::Coord, QString>> lines;
        const auto page = document.page(p);
        for (const report::PageItem& item : page->items) {
            const QString text = textOf(item);
            if (!text.isEmpty())
                lines[item.rect.top()].emplace(item.rect.left(), text);
        }
        for (const auto& [top, items] : lines) {
            QStringList cells;
            for (const auto& [left, text] : items)
                cells << millimetres(left) + QLatin1Char(':') + text;
            dump += millimetres(top) + QStringLiteral("  ") + cells.join(QStringLiteral(" | ")) +
                    QLatin1Char('\n');
        }
    }
    return dump;
}

} // namespace statement::testing
