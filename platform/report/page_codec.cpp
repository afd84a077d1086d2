/*
 * Turns a page into a compact run of bytes and back, and does the same for single texts on a
 * QDataStream. serializePage gathers the distinct styles, then sends each column through a Writer;
 * deserializePage takes the columns back through a Reader in the same order. Nothing in the bytes
 * names a field or a version, so a change to the order or form of a write needs the same change in
 * its read. Reader checks lengths and ranges before using them and ends in corrupt() when one does
 * not fit.
 */
#include "platform/report/page_codec.h"

#include <QDataStream>
#include <QIODevice>
#include <QMetaType>

#include <limits>
#include <stdexcept>
#include <string>

namespace report {
namespace {

// The QDataStream format of the drill keys: fixed, so that a key reads back
// as it was written whatever Qt runs.
constexpr QDataStream::Version keyFormat = QDataStream::Qt_6_0;

// What an item is besides its rectangle and text: the same few styles repeat
// all over a page.
struct Style {
    // Together with rect and text these are all the fields of PageItem. A new field there has to
    // be added here, in styleOf and in the style loops of serializePage and deserializePage, or it
    // is lost when a page is kept.
    ItemKind kind = ItemKind::Text;
    quint16 font = 0;
    quint16 image = 0;
    quint16 penWidth = 0;
    quint32 flags = 0;
    quint32 color = 0;

    bool operator==(const Style& other) const = default;
};

Style styleOf(const PageItem& item)
{
    // The values are matched to Style by position. Swapping two of the quint16 fields would still
    // compile and would mix up fonts, images and pen widths.
    return {item.kind, item.font, item.image, item.penWidth, item.flags, item.color};
}

// Being noreturn, it can end a function that has to return a value, as in Reader::number.
[[noreturn]] void corrupt()
{
    throw std::runtime_error("report: a kept page is corrupt");
}

// Writes seven bits per byte, lowest first, with the top bit set on all but the last byte. 300
// becomes 0xAC 0x02: its low seven bits are 0x2C, marked with 0x80, and 300 >> 7 is 2. Zero takes
// one byte.
void appendNumber(QByteArray& out, quint64 value)
{
    while (value >= 0x80) {
        out.append(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.append(static_cast<char>(value));
}

// The length in bytes times two, plus one for UTF-16 (a text that is not
// valid Unicode, which UTF-8 cannot hold), then the bytes.
void appendText(QByteArray& out, const QString& text)
{
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    qsizetype ascii = 0;
    while (ascii < size && chars[ascii].unicode() < 0x80)
        ++ascii;
    // ASCII characters are the same single bytes in UTF-8, so they are copied straight into the
    // buffer without a temporary array. "abc" gets the header 6, then three bytes. An empty text
    // also comes here and is just a 0.
    if (ascii == size) {
        appendNumber(out, static_cast<quint64>(size) << 1);
        const qsizetype at = out.size();
        out.resize(at + size);
        char* bytes = out.data() + at;
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(chars[i].unicode());
    } else if (QStringView(text).isValidUtf16()) {
        const QByteArray utf8 = text.toUtf8();
        appendNumber(out, static_cast<quint64>(utf8.size()) << 1);
        out.append(utf8);
    } else {
        // Two bytes per unit, low byte first. A single unpaired surrogate is 2 bytes long, so its
        // header is 2 * 2 + 1 = 5.
        appendNumber(out, (static_cast<quint64>(size) * 2 << 1) | 1);
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t unit = chars[i].unicode();
            out.append(static_cast<char>(unit & 0xff));
            out.append(static_cast<char>(unit >> 8));
        }
    }
}

// The text appendText wrote, from its bytes after the length; a null
// QString for an empty one.
QString textOf(quint64 header, const char* data)
{
    // The caller must have passed the header through validTextHeader, since nothing here checks
    // that data holds this many bytes.
    const auto size = static_cast<qsizetype>(header >> 1);
    if (!(header & 1))
        return size == 0 ? QString() : QString::fromUtf8(data, size);
    QString text(size / 2, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(data[2 * i]) |
                                             static_cast<unsigned char>(data[2 * i + 1]) << 8));
    return text;
}

// The length must fit in what is left, and a UTF-16 length must be even. With enough bytes left,
// header 6 (three bytes of UTF-8) passes and 7 (three bytes of UTF-16) does not.
bool validTextHeader(quint64 header, quint64 available)
{
    return (header >> 1) <= available && (!(header & 1) || (header >> 1) % 2 == 0);
}

class Writer {
public:
    explicit Writer(qsizetype reserve) { bytes_.reserve(reserve); }

    void number(quint64 value) { appendNumber(bytes_, value); }
    // Small magnitudes of either sign in few bytes.
    void signedNumber(qint64 value)
    {
        // Folds the sign into the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3. Without it a small
        // negative move would take ten bytes, as its high bits are all set.
        number((static_cast<quint64>(value) << 1) ^ static_cast<quint64>(value >> 63));
    }
    void raw(const char* data, qsizetype size) { bytes_.append(data, size); }
    void text(const QString& text) { appendText(bytes_, text); }

    // x1, y1 as the move from the rectangle before; the size as x2 - x1 and
    // y2 - y1 (any QRect, negative sizes too, reads back as it was).
    void rect(const QRect& rect, QPoint& previous)
    {
        // After a rectangle at (100, 200), one at (100, 250) that is 50 wide and 10 high is
        // written as 0, 50, 49, 9, because QRect's right and bottom are inclusive. The differences
        // are taken in 64 bits, where two int values cannot overflow.
        signedNumber(qint64(rect.left()) - previous.x());
        signedNumber(qint64(rect.top()) - previous.y());
        signedNumber(qint64(rect.right()) - rect.left());
        signedNumber(qint64(rect.bottom()) - rect.top());
        previous = rect.topLeft();
    }

    // Moves the buffer out, so this is the last call on a Writer.
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

class Reader {
public:
    // Keeps pointers into the caller's bytes, which have to outlive the Reader.
    explicit Reader(QByteArrayView bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    quint64 number()
    {
        quint64 value = 0;
        // A 64-bit value takes at most ten bytes; a tenth byte that still announces another one
        // ends in corrupt().
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = static_cast<unsigned char>(*take(1));
            value |= static_cast<quint64>(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
        corrupt();
    }
    qint64 signedNumber()
    {
        const quint64 value = number();
        // Undoes Writer::signedNumber: 3 gives 1 ^ -1, which is -2, and 4 gives 2 ^ 0, which is 2.
        return static_cast<qint64>(value >> 1) ^ -static_cast<qint64>(value & 1);
    }
    // A number that must fit in T.
    template <typename T>
    T bounded()
    {
        const quint64 value = number();
        if (value > static_cast<quint64>(std::numeric_limits<T>::max()))
            corrupt();
        return static_cast<T>(value);
    }
    template <typename T>
    T signedBounded()
    {
        return fitting<T>(signedNumber());
    }
    // A count of things that take at least one byte each.
    std::size_t count()
    {
        const quint64 value = number();
        // Checked before the caller sizes a vector by it, so a damaged count cannot ask for far
        // more elements than the bytes could describe.
        if (value > remaining())
            corrupt();
        return static_cast<std::size_t>(value);
    }
    quint64 remaining() const { return static_cast<quint64>(end_ - at_); }
    const char* take(quint64 size)
    {
        // Compared with what is left rather than by moving the pointer first, which could overflow
        // for a huge size.
        if (size > remaining())
            corrupt();
        const char* data = at_;
        at_ += size;
        return data;
    }

    QRect rect(QPoint& previous)
    {
        // Each number is read in its own statement, which fixes the order to the one Writer::rect
        // wrote: left, top, right, bottom.
        const int left = fitting<int>(previous.x() + signedNumber());
        const int top = fitting<int>(previous.y() + signedNumber());
        const int right = fitting<int>(left + signedNumber());
        const int bottom = fitting<int>(top + signedNumber());
        previous = QPoint(left, top);
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }

    QString text()
    {
        const quint64 header = number();
        if (!validTextHeader(header, remaining()))
            corrupt();
        return textOf(header, take(header >> 1));
    }

    bool atEnd() const { return at_ == end_; }

private:
    // A signed value within T's range (sums are worked out in 64 bits).
    template <typename T>
    static T fitting(qint64 value)
    {
        // Stops a damaged move from being cut down silently to a wrong coordinate.
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            corrupt();
        return static_cast<T>(value);
    }

    const char* at_;
    const char* end_;
};

// Each key as QDataStream writes its QVariant, all in one buffer; ends[i] is
// where key i ends.
QByteArray writeKeys(const std::vector<DrillArea>& areas, std::vector<qsizetype>& ends)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(keyFormat);
    for (const DrillArea& area : areas) {
        // An invalid key is allowed and is written as an invalid QVariant. A type without stream
        // operators is refused at this point, while the page is being kept, instead of failing
        // when it is read back.
        if (area.key.isValid() && !area.key.metaType().hasRegisteredDataStreamOperators())
            throw std::logic_error(std::string("report: a drill key of type ") + area.key.typeName() +
                                   " cannot be kept (it has no QDataStream operators)");
        out << area.key;
        ends.push_back(bytes.size());
    }
    return bytes;
}

QVariant readKey(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(keyFormat);
    QVariant key;
    in >> key;
    // Bytes left over mean the key was cut at the wrong place, which is as wrong as a failed read.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        corrupt();
    return key;
}

} // namespace

QByteArray serializePage(const Page& page)
{
    // About what an item of a report's page takes, to grow the buffer once.
    constexpr qsizetype bytesPerItem = 24;
    Writer out(64 + bytesPerItem * static_cast<qsizetype>(page.items.size()));
    out.signedNumber(page.width);
    out.signedNumber(page.height);

    std::vector<Style> styles;
    std::vector<quint32> styleIndex;
    styleIndex.reserve(page.items.size());
    std::size_t last = 0;
    for (const PageItem& item : page.items) {
        const Style style = styleOf(item);
        // Neighbouring items often share a style, so the last index is tried before the linear
        // search. Styles A, A, B, A give the list A, B and the indexes 0, 0, 1, 0.
        if (last >= styles.size() || !(styles[last] == style)) {
            last = 0;
            while (last < styles.size() && !(styles[last] == style))
                ++last;
            if (last == styles.size())
                styles.push_back(style);
        }
        styleIndex.push_back(static_cast<quint32>(last));
    }
    out.number(styles.size());
    for (const Style& style : styles) {
        out.number(static_cast<quint8>(style.kind));
        out.number(style.font);
        out.number(style.image);
        out.number(style.penWidth);
        out.number(style.flags);
        out.number(style.color);
    }

    out.number(page.items.size());
    for (const quint32 index : styleIndex)
        out.number(index);
    QPoint previous;
    for (const PageItem& item : page.items)
        out.rect(item.rect, previous);
    for (const PageItem& item : page.items)
        out.text(item.text);

    out.number(page.drillAreas.size());
    // The areas start again from the origin, as deserializePage does; carrying over the last
    // item's corner on one side only would shift them all.
    previous = QPoint();
    for (const DrillArea& area : page.drillAreas)
        out.rect(area.rect, previous);
    std::vector<qsizetype> ends;
    const QByteArray keys = writeKeys(page.drillAreas, ends);
    qsizetype start = 0;
    qsizetype previousStart = 0;
    for (const qsizetype end : ends) {
        // The bytes this key begins with in common with the key before it.
        qsizetype shared = 0;
        // The first key has no key before it, so this is 0 and the key is written whole. After a
        // key "ABCD", "ABXY" is written as 2, 2 and "XY"; a key equal to the one before has all
        // its bytes shared and a rest of 0.
        const qsizetype previousSize = start - previousStart;
        while (shared < previousSize && start + shared < end &&
               keys[previousStart + shared] == keys[start + shared])
            ++shared;
        out.number(static_cast<quint64>(shared));
        out.number(static_cast<quint64>(end - start - shared));
        out.raw(keys.constData() + start + shared, end - start - shared);
        previousStart = start;
        start = end;
    }
    return out.take();
}

Page deserializePage(QByteArrayView bytes, PageParts parts)
{
    Reader in(bytes);
    Page page;
    page.width = in.signedBounded<Coord>();
    page.height = in.signedBounded<Coord>();

    std::vector<Style> styles(in.count());
    for (Style& style : styles) {
        const auto kind = in.bounded<quint8>();
        // Fill is the last kind, so this bound has to move if one is added after it. Kinds are
        // kept as their numbers, and reordering the enum would change what kept bytes mean.
        if (kind > static_cast<quint8>(ItemKind::Fill))
            corrupt();
        style.kind = static_cast<ItemKind>(kind);
        style.font = in.bounded<quint16>();
        style.image = in.bounded<quint16>();
        style.penWidth = in.bounded<quint16>();
        style.flags = in.bounded<quint32>();
        style.color = in.bounded<quint32>();
    }

    page.items.resize(in.count());
    for (PageItem& item : page.items) {
        const std::size_t index = in.bounded<quint32>();
        // An index is only a position in the list read above, so it is checked before use.
        if (index >= styles.size())
            corrupt();
        const Style& style = styles[index];
        item.kind = style.kind;
        item.font = style.font;
        item.image = style.image;
        item.penWidth = style.penWidth;
        item.flags = style.flags;
        item.color = style.color;
    }
    QPoint previous;
    for (PageItem& item : page.items)
        item.rect = in.rect(previous);
    for (PageItem& item : page.items)
        item.text = in.text();

    page.drillAreas.resize(in.count());
    previous = QPoint();
    for (DrillArea& area : page.drillAreas)
        area.rect = in.rect(previous);
    // The keys come last so that this can stop before them. It also means the check for leftover
    // bytes below applies to whole pages only.
    if (parts == PageParts::Drawing)
        return page;
    QByteArray key;
    for (DrillArea& area : page.drillAreas) {
        const quint64 shared = in.number();
        const std::size_t rest = in.count();
        // The buffer still holds the key before, so the shared part cannot be longer than that.
        // Each key builds on the previous one, and none can be skipped or read alone.
        if (shared > static_cast<quint64>(key.size()))
            corrupt();
        key.truncate(static_cast<qsizetype>(shared));
        key.append(in.take(rest), static_cast<qsizetype>(rest));
        area.key = readKey(key);
    }
    if (!in.atEnd())
        corrupt();
    return page;
}

// Writes the bytes raw, without the length QDataStream would put before a QByteArray, because the
// text's header already carries it.
void writePageText(QDataStream& stream, const QString& text)
{
    QByteArray bytes;
    appendText(bytes, text);
    stream.writeRawData(bytes.constData(), static_cast<int>(bytes.size()));
}

// Any failure returns a null QString, which is also what an empty text gives, so a caller tells
// them apart by the stream's status.
QString readPageText(QDataStream& stream)
{
    quint64 header = 0;
    // The header's own length is unknown beforehand, so it is read a byte at a time until one has
    // no top bit, as in Reader::number.
    for (int shift = 0;; shift += 7) {
        char byte = 0;
        if (shift >= 64 || stream.readRawData(&byte, 1) != 1) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return {};
        }
        header |= static_cast<quint64>(static_cast<unsigned char>(byte) & 0x7f) << shift;
        if (!(static_cast<unsigned char>(byte) & 0x80))
            break;
    }
    // Limits the allocation below to what the device can still deliver. Without a device this is 0
    // and only an empty text passes.
    const quint64 available = stream.device() ? static_cast<quint64>(stream.device()->bytesAvailable()) : 0;
    if (!validTextHeader(header, available)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    QByteArray bytes(static_cast<qsizetype>(header >> 1), Qt::Uninitialized);
    if (stream.readRawData(bytes.data(), static_cast<int>(bytes.size())) != bytes.size()) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return {};
    }
    return textOf(header, bytes.constData());
}

} // namespace report
