#pragma once

#include "platform/report/font.h"
#include "platform/report/units.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace report {

enum class ItemKind : quint8 { Text, Line, Box, Image, Check, Fill };

// One drawing item of a page. The rectangle is in hundredths of a millimetre
// from the paper's top-left corner. Text items carry Qt alignment flags (and
// Qt::TextWordWrap) in flags; check items carry 1 in flags when ticked; line
// items run from the rectangle's top-left to its bottom-right corner (a
// rectangle of negative height draws a rising line); fill items paint the
// rectangle in color, without an outline.
struct PageItem {
    QRect rect;
    QString text;
    quint32 flags = 0;
    quint16 font = 0;
    quint16 image = 0;
    quint16 penWidth = 0; // hundredths of a millimetre; 0 draws the thinnest line
    quint32 color = 0;    // fill items: 0xAARRGGBB
    ItemKind kind = ItemKind::Text;
};

// A printed line that leads somewhere: the strip of the page a band or a
// component took, with the opaque key its report attached to that instance
// (see Band::drillKey). Never drawn; the printed items are the same with or
// without it.
struct DrillArea {
    QRect rect; // the report's body width, the line's height
    QVariant key;
};

struct Page {
    Coord width = 0;
    Coord height = 0;
    std::vector<PageItem> items;
    std::vector<DrillArea> drillAreas = {};
};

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
// data they were made from.
class Document {
public:
    Document() : fonts_(std::make_shared<FontTable>()) {}

    FontTable& fonts() { return *fonts_; }
    const FontTable& fonts() const { return *fonts_; }
    std::shared_ptr<FontTable> sharedFonts() const { return fonts_; }
    void setFonts(std::shared_ptr<FontTable> fonts) { fonts_ = std::move(fonts); }

    std::vector<Page>& pages() { return pages_; }
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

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
    std::vector<Page> pages_;
    std::vector<QImage> images_;
    std::vector<OutlineNode> outline_;
};

} // namespace report
