#pragma once

// A page in few bytes: how a document keeps its finished pages. Every field
// of every item and drill area is written, so a page reads back exactly as
// it was made (an empty text reads back as a null QString).

#include "platform/report/page.h"

#include <QByteArray>
#include <QByteArrayView>

class QDataStream;

namespace report {

// The page's fields written tightly, column by column: the distinct item
// styles (kind, font, flags, image, pen, colour) once, each item's style
// index, its rectangle as the move from the item before it and its size,
// its text as UTF-8 (UTF-16 where it is not valid Unicode); the drill areas'
// rectangles likewise, and their keys as QDataStream writes a QVariant, each
// without the bytes it begins with in common with the key before it (the
// lines of a table repeat their type and settings). Rows of a report repeat
// the same run of styles and moves, which a compressor then takes for little.
// Throws std::logic_error for a drill key of a type QDataStream cannot write.
QByteArray serializePage(const Page& page);

// The page serializePage wrote (its drawing alone: drill areas with invalid
// keys); throws std::runtime_error for bytes it did not write.
Page deserializePage(QByteArrayView bytes, PageParts parts = PageParts::Whole);

// A text in the form a page keeps its item texts in. A drill key type whose
// QDataStream operators write the texts it repeats from its line (the
// figures a line printed) this way lets the compressor take them for a few
// bytes each. readPageText sets the stream's status on bytes
// writePageText did not write.
void writePageText(QDataStream& stream, const QString& text);
QString readPageText(QDataStream& stream);

} // namespace report
