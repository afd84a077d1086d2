// A drill line on a QDataStream, field by field, exactly.

#include "platform/report/page_codec.h"
#include "statement/reports/drill_lines.h"

namespace statement {
namespace {

// The line's texts in the form the page keeps its own texts in, so that the
// figures a line printed repeat the page's bytes (report::writePageText).
struct Text {
    // Only a reference: the wrapper is made and used within one stream expression. It exists
    // because QString has its own stream operator, which would write Qt's form instead of the
    // page's.
    const QString& text;
};
// The reading side needs a writable reference; a temporary wrapper passed by value still fills the
// caller's string.
struct TextInto {
    QString& text;
};

QDataStream& operator<<(QDataStream& stream, Text value)
{
    report::writePageText(stream, value.text);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, TextInto value)
{
    value.text = report::readPageText(stream);
    return stream;
}

// No length is written, as both sides take it from amountFigures. A change of that number changes
// the layout, and lines written before it no longer read back correctly.
QDataStream& operator<<(QDataStream& stream, const std::array<QString, amountFigures>& texts)
{
    for (const QString& text : texts)
        stream << Text{text};
    return stream;
}

QDataStream& operator>>(QDataStream& stream, std::array<QString, amountFigures>& texts)
{
    for (QString& text : texts)
        stream >> TextInto{text};
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const std::array<int, amountFigures>& values)
{
    // Written as qint32 so that the width in the stream does not depend on the platform's int.
    for (const int value : values)
        stream << qint32(value);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, std::array<int, amountFigures>& values)
{
    for (int& value : values) {
        qint32 read = 0;
        stream >> read;
        value = read;
    }
    return stream;
}

QDataStream& operator<<(QDataStream& stream, const DrillTable& table)
{
    return stream << table.returns << qint32(table.form) << table.costRounded
                  << table.profitZeroWithoutNetSale << table.rowDecimals;
}

// Fields carry no tags, so the order here must repeat the writing operator's exactly; a field
// added to one must go to the same place in the other.
QDataStream& operator>>(QDataStream& stream, DrillTable& table)
{
    qint32 form = 0;
    stream >> table.returns >> form >> table.costRounded >> table.profitZeroWithoutNetSale >>
        table.rowDecimals;
    table.form = form;
    return stream;
}

// Captions, units and types go through Text; the other keys use the stream operators of their own
// types.
QDataStream& operator<<(QDataStream& stream, const DrillKeys& keys)
{
    return stream << keys.dateFrom << keys.dateTo << qint32(keys.breakFilter) << keys.breakCode
                  << keys.company << keys.customer << Text{keys.customerCaption} << keys.product
                  << Text{keys.unit} << Text{keys.returnType};
}

QDataStream& operator>>(QDataStream& stream, DrillKeys& keys)
{
    // Read into a qint32, the type that was written, then handed to the field.
    qint32 breakFilter = 0;
    stream >> keys.dateFrom >> keys.dateTo >> breakFilter >> keys.breakCode >> keys.company >>
        keys.customer >> TextInto{keys.customerCaption} >> keys.product >> TextInto{keys.unit} >>
        TextInto{keys.returnType};
    keys.breakFilter = breakFilter;
    return stream;
}

// A shared part: whether it is there, then its value.
template <typename T>
void writeShared(QDataStream& stream, const std::shared_ptr<const T>& part)
{
    // The flag lets a null pointer come back as null: without it the reader would take the bytes
    // of the next part for this one.
    stream << bool(part);
    if (part)
        stream << *part;
}

template <typename T>
void readShared(QDataStream& stream, std::shared_ptr<const T>& part)
{
    bool present = false;
    stream >> present;
    if (!present) {
        part.reset();
        return;
    }
    // Filled while still writable, then stored as a pointer to const. Each line read gets an
    // object of its own, so lines that shared one table when written no longer share it.
    auto value = std::make_shared<T>();
    stream >> *value;
    part = std::move(value);
}

} // namespace

QDataStream& operator<<(QDataStream& stream, const DrillLine& line)
{
    writeShared(stream, line.table);
    writeShared(stream, line.masks);
    return stream << Text{line.caption} << line.keys << line.printed;
}

// Reads in the order of the writer: table, masks, caption, keys, printed texts. The shared parts
// are replaced, not changed in place, so other lines holding the old ones are unaffected.
QDataStream& operator>>(QDataStream& stream, DrillLine& line)
{
    readShared(stream, line.table);
    readShared(stream, line.masks);
    return stream >> TextInto{line.caption} >> line.keys >> line.printed;
}

} // namespace statement
