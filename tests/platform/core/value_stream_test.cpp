#include "platform/core/decimal_value.h"
#include "platform/core/variant.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

namespace core {
namespace {

template <typename T>
T roundTrip(const T& value)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
    }
    QDataStream in(bytes);
    T read;
    in >> read;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    return read;
}

Decimal decimal(const char* text)
{
    return *Decimal::fromText(QString::fromLatin1(text));
}

TEST(ValueStream, EveryVariantKindReadsBackAsTheSameKindAndValue)
{
    const Variant values[] = {Variant::null(),
                              Variant::empty(),
                              Variant::smallInt(-7),
                              Variant(123456),
                              Variant(-9007199254740993LL),
                              Variant::single(0.1f),
                              Variant(0.1),
                              Variant(core::Currency::fromScaled(-123456789)),
                              Variant::byte(255),
                              Variant(DateTime::fromDateTime(2031, 3, 10, 14, 30, 5, 250)),
                              Variant::ansiString(QStringLiteral("CLIENTE MATRIZ")),
                              Variant(QString::fromUtf8("Bonificações 日本")),
                              Variant(true),
                              Variant::oleStr(QString()),
                              Variant(decimal("-12.500"))};
    for (const Variant& value : values) {
        SCOPED_TRACE(Variant::kindName(value.kind()).toStdString());
        const Variant read = roundTrip(value);
        EXPECT_EQ(read.kind(), value.kind());
        EXPECT_TRUE(read == value);
        EXPECT_EQ(read.toString(), value.toString());
    }
    // Bit for bit: the float and the date's fraction of a day.
    EXPECT_EQ(roundTrip(Variant::single(0.1f)).toDouble(), static_cast<double>(0.1f));
    EXPECT_EQ(roundTrip(Variant(DateTime(47552.604225))).toDateTime().days(), 47552.604225);
}

TEST(ValueStream, DecimalsKeepTheirScaleToThirtyEightDigits)
{
    for (const char* text : {"0", "-12.500", "0.000000000000000001", "99999999999999999999999999999999999999",
                             "-9999999999999999999.9999999999999999999"}) {
        SCOPED_TRACE(text);
        const Decimal value = decimal(text);
        const Decimal read = roundTrip(value);
        EXPECT_TRUE(read == value);
        EXPECT_EQ(read.scale(), value.scale());
        EXPECT_EQ(read.toText(), value.toText());
    }
}

TEST(ValueStream, BytesThatAreNoValueFailTheStream)
{
    // A kind beyond the last, and a decimal scale beyond 38 digits.
    QDataStream badKind(QByteArray(1, char(99)));
    Variant variant(5);
    badKind >> variant;
    EXPECT_NE(badKind.status(), QDataStream::Ok);
    EXPECT_EQ(variant.kind(), Variant::Kind::Integer);

    QByteArray bytes(17, '\0');
    bytes[16] = char(39);
    QDataStream badScale(bytes);
    Decimal value = decimal("1.5");
    badScale >> value;
    EXPECT_NE(badScale.status(), QDataStream::Ok);
    EXPECT_EQ(value.toText(), QStringLiteral("1.5"));
}

} // namespace
} // namespace core
