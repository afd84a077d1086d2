#pragma once

#include "platform/report/units.h"

#include <QRect>
#include <QString>
#include <QVariant>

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

// How much of a kept page to read back: all of it, or its drawing alone (the
// items, and the drill areas without their keys), which is what searching,
// printing and thumbnails read, in a fraction of the time.
enum class PageParts { Whole, Drawing };

struct Page {
    Coord width = 0;
    Coord height = 0;
    std::vector<PageItem> items;
    std::vector<DrillArea> drillAreas = {};
};

} // namespace report
