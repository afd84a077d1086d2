#pragma once

// zlib's deflate over a preset dictionary: bytes that repeat what the
// dictionary holds (the texts and styles every page of a report repeats)
// take a few bytes each, even in a short piece of data.

#include <QByteArray>
#include <QByteArrayView>

namespace report {

// The data compressed against dictionary (may be empty), its size in front.
QByteArray deflated(QByteArrayView data, QByteArrayView dictionary);

// The data deflated() was given, with the same dictionary; throws
// std::runtime_error for bytes it did not write.
QByteArray inflated(QByteArrayView packed, QByteArrayView dictionary);

} // namespace report
