/*
 * Checks that report pages survive being turned into bytes and back, first through the page codec
 * alone, then through the page store and the document that keep pages. One deliberately awkward
 * page is the common input, and one comparison helper checks what comes back field by field. Other
 * tests feed cut or extended bytes and out-of-range page numbers and expect an exception or a
 * failed stream. The document tests also check that a page already handed out is not changed by
 * later calls.
 */
#include "platform/report/page_codec.h"

#include "platform/report/document.h"
#include "platform/report/page_store.h"
#include "platform/report/render_context.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace report {
namespace {

// The ends of the int range, used as rectangle corners where arithmetic on widths and heights
// would overflow.
constexpr int intMin = std::numeric_limits<int>::min();
constexpr int intMax = std::numeric_limits<int>::max();

// Font, image, pen width and color keep the defaults of PageItem; callers that need others set
// them on the result.
PageItem item(ItemKind kind, QRect rect, QString text = {}, quint32 flags = 0)
{
    PageItem made;
    made.kind = kind;
    made.rect = rect;
    made.text = std::move(text);
    made.flags = flags;
    return made;
}

// Every field of every item and drill area, keys by value.
void expectSamePage(const Page& read, const Page& made, bool withKeys = true)
{
    EXPECT_EQ(read.width, made.width);
    EXPECT_EQ(read.height, made.height);
    // The counts must match before the loop indexes both lists. A failed ASSERT leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(read.items.size(), made.items.size());
    for (std::size_t i = 0; i < made.items.size(); ++i) {
        SCOPED_TRACE(i);
        const PageItem& x = read.items[i];
        const PageItem& y = made.items[i];
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.rect, y.rect);
        // The same UTF-16 units, not only an equal-looking text.
        EXPECT_EQ(x.text.size(), y.text.size());
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.flags, y.flags);
        EXPECT_EQ(x.font, y.font);
        EXPECT_EQ(x.image, y.image);
        EXPECT_EQ(x.penWidth, y.penWidth);
        EXPECT_EQ(x.color, y.color);
    }
    ASSERT_EQ(read.drillAreas.size(), made.drillAreas.size());
    for (std::size_t i = 0; i < made.drillAreas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.drillAreas[i].rect, made.drillAreas[i].rect);
        if (withKeys) {
            // The types are compared apart from the values because QVariant can find an int and a
            // qint64 of the same number equal.
            EXPECT_EQ(read.drillAreas[i].key.metaType(), made.drillAreas[i].key.metaType());
            EXPECT_EQ(read.drillAreas[i].key, made.drillAreas[i].key);
        } else {
            // Without keys the areas must still be there with their rectangles; only the key comes
            // back as an invalid QVariant.
            EXPECT_FALSE(read.drillAreas[i].key.isValid());
        }
    }
}

// A page with every kind of item, odd rectangles and texts, and drill keys
// of several types (lines in a row sharing most of their bytes).
Page oddPage()
{
    Page page{fromMm(297), fromMm(210), {}};
    page.items.push_back(item(ItemKind::Text, QRect(635, 635, 16400, 600), "Demonstrativo", Qt::AlignCenter));
    page.items.push_back(item(ItemKind::Text, QRect(635, 1300, 900, 300), QString()));
    // A text of 20000 units, so its length needs more than one byte to write.
    page.items.push_back(item(ItemKind::Text, QRect(1595, 1300, 2600, 494), QString(20000, QChar(u'9')),
                              Qt::AlignLeft | Qt::TextWordWrap));
    page.items.push_back(item(ItemKind::Text, QRect(4255, 1300, 1200, 300),
                              QString::fromUtf8("Ação — 日本語 😀 Ω"), Qt::AlignRight));
    // A lone surrogate: no UTF-8 holds it, the page still does.
    page.items.push_back(
        item(ItemKind::Text, QRect(5515, 1300, 1500, 300), QString(QChar(0xd800)) + QStringLiteral("x")));
    page.items.push_back(
        item(ItemKind::Text, QRect(7000, 1300, 800, 300), QString(), pendingPageNofM | Qt::AlignRight));
    PageItem line = item(ItemKind::Line, QRect(635, 5385, 28430, 0));
    line.penWidth = 20;
    page.items.push_back(line);
    // A rising line: a rectangle of negative height.
    page.items.push_back(item(ItemKind::Line, QRect(QPoint(100, 900), QPoint(700, 200))));
    // Width and height are both negative here, so the right and bottom edges lie before the left
    // and top ones.
    page.items.push_back(item(ItemKind::Box, QRect(0, 0, -5, -7)));
    PageItem image = item(ItemKind::Image, QRect(635, 635, 3800, 2400));
    image.image = std::numeric_limits<quint16>::max();
    page.items.push_back(image);
    page.items.push_back(item(ItemKind::Check, QRect(24635, 735, 300, 300), {}, 1));
    // The smallest coordinates with a size of 1: left and right are both intMin, which leaves no
    // room for a step below.
    PageItem fill = item(ItemKind::Fill, QRect(intMin, intMin, 1, 1));
    fill.color = 0xffffffffu;
    fill.font = std::numeric_limits<quint16>::max();
    page.items.push_back(fill);
    // From corner to corner the width is 2^32, which no int can hold, so this rectangle survives
    // only if its corners are kept without going through its width. The next item swaps the
    // corners.
    page.items.push_back(item(ItemKind::Text, QRect(QPoint(intMin, intMin), QPoint(intMax, intMax)),
                              "extremos", std::numeric_limits<quint32>::max()));
    page.items.push_back(
        item(ItemKind::Text, QRect(QPoint(intMax, intMax), QPoint(intMin, intMin)), "ao revés"));

    // The invalid key comes first, so the keys after it have no earlier value to lean on. The
    // shifted number is -2^40, which does not fit in 32 bits, and the list nests three types in
    // one key.
    const QVariant keys[] = {QVariant(),
                             QVariant(42),
                             QVariant(QStringLiteral("Dev 1")),
                             QVariant(QStringLiteral("Dev 2")),
                             QVariant(qint64(-1) << 40),
                             QVariant(2.5),
                             QVariant(QDate(2031, 3, 10)),
                             QVariant(QVariantList{1, QStringLiteral("Total Data:"), QDate(2031, 3, 31)})};
    // Areas are 300 high and 350 apart, so the eight keys sit at 1300, 1650 and so on up to 3750.
    Coord top = 1300;
    for (const QVariant& key : keys) {
        page.drillAreas.push_back(DrillArea{QRect(635, top, 28430, 300), key});
        top += 350;
    }
    // Breaks the pattern of the rows above: it lies higher than the first one, has a negative
    // height and repeats a key that is not its neighbour's.
    page.drillAreas.push_back(DrillArea{QRect(635, 900, 28430, -300), QVariant(QStringLiteral("Dev 2"))});
    return page;
}

TEST(PageCodec, APageReadsBackExactlyAsItWasMade)
{
    const Page made = oddPage();
    expectSamePage(deserializePage(serializePage(made)), made);
    // A page with no items and no areas has to come back too, not be taken for missing data.
    expectSamePage(deserializePage(serializePage(Page{})), Page{});
}

TEST(PageCodec, TheDrawingAloneLeavesTheKeysOut)
{
    const Page made = oddPage();
    expectSamePage(deserializePage(serializePage(made), PageParts::Drawing), made, false);
}

// It has no QDataStream operators, so a QVariant can hold it but not write it.
struct Unstreamable {
    int value = 0;
};

TEST(PageCodec, AKeyThatCannotBeWrittenIsRefused)
{
    Page page;
    page.drillAreas.push_back(DrillArea{QRect(0, 0, 10, 10), QVariant::fromValue(Unstreamable{1})});
    // A logic_error, since the mistake is in the page given; damaged bytes give a runtime_error
    // instead.
    EXPECT_THROW(serializePage(page), std::logic_error);
}

TEST(PageCodec, BytesItDidNotWriteAreRefused)
{
    const QByteArray bytes = serializePage(oddPage());
    // The cuts take nothing, one byte, a third, and all but the last byte, so the end of the data
    // is tested as well as its start.
    for (const qsizetype cut : {qsizetype(0), qsizetype(1), bytes.size() / 3, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(deserializePage(QByteArrayView(bytes).first(cut)), std::runtime_error);
    }
    // A page followed by one extra byte is refused too: reading must use up the bytes exactly.
    EXPECT_THROW(deserializePage(bytes + QByteArray(1, '\0')), std::runtime_error);
}

TEST(PageCodec, APageTextOnAStreamReadsBackAndBadBytesFailTheStream)
{
    // A null text, plain digits, text beyond Latin-1 and a lone low surrogate, written one after
    // the other with nothing between them.
    const QString texts[] = {QString(), QStringLiteral("1.234,567"), QString::fromUtf8("Bonificações 日本"),
                             QString(QChar(0xdc00))};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (const QString& text : texts)
            writePageText(out, text);
    }
    // Each text has to end exactly where the next begins, so one misread length would spoil those
    // after it and leave the stream short of its end.
    QDataStream in(bytes);
    for (const QString& text : texts)
        EXPECT_EQ(readPageText(in), text);
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());

    // A length beyond the bytes there are.
    QDataStream cut(QByteArray("\x20"
                               "abc"));
    // The literal above is split because "\x20abc" would be read as a single hex escape. The
    // returned text is ignored here, since the stream's status is what reports the failure.
    readPageText(cut);
    EXPECT_NE(cut.status(), QDataStream::Ok);
}

TEST(PageStore, PagesReadBackThroughTheirCompressedForm)
{
    // The first page is the dictionary of the rest; a page larger than a
    // block gets one of its own.
    PageStore store;
    std::vector<Page> made;
    for (int p = 0; p < 40; ++p) {
        Page page = oddPage();
        // Gives each page its own text, so a page returned under the wrong number is noticed.
        page.items.front().text = QStringLiteral("Página %1").arg(p + 1);
        // Adds 30 texts of 10000 UTF-16 units, 600000 bytes before compression, each of a
        // different character.
        if (p == 7) {
            for (int i = 0; i < 30; ++i)
                page.items.push_back(
                    item(ItemKind::Text, QRect(i, i, 10, 10), QString(10000, QChar('a' + i))));
        }
        // Appended before the move below, which empties the local page.
        store.append(page);
        made.push_back(std::move(page));
    }
    ASSERT_EQ(store.count(), 40);
    for (int p = 0; p < store.count(); ++p) {
        SCOPED_TRACE(p);
        expectSamePage(store.read(p), made[static_cast<std::size_t>(p)]);
    }
    // With 40 pages the valid numbers are 0 to 39, so this is the first one past the end.
    EXPECT_THROW(store.read(40), std::out_of_range);
    EXPECT_THROW(store.read(-1), std::out_of_range);
    store.clear();
    EXPECT_EQ(store.count(), 0);
}

TEST(Document, PageCountTextsFilledAfterTheLastPageReadBackFilled)
{
    // A one-pass layout places its pages before it knows their count.
    Document document;
    for (int p = 0; p < 3; ++p) {
        Page page{fromMm(210), fromMm(297), {}};
        page.items.push_back(
            item(ItemKind::Text, QRect(0, 0, 100, 10), {}, pendingPageCount | Qt::AlignRight));
        page.items.push_back(
            item(ItemKind::Text, QRect(0, 20, 100, 10), {}, pendingPageNofM | Qt::AlignLeft));
        page.items.push_back(
            item(ItemKind::Text, QRect(0, 40, 100, 10), QStringLiteral("fixo"), Qt::AlignLeft));
        document.appendPage(page);
    }
    // Held across the fill below, to show that filling does not reach into a page already given
    // out.
    const std::shared_ptr<const Page> before = document.page(1);
    EXPECT_EQ(before->items[0].text, QString());
    EXPECT_EQ(before->items[0].flags, pendingPageCount | Qt::AlignRight);

    document.fillPageCounts(3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // The filled texts must show both in the shared page and in one read as drawing only. The
        // list holds copies of the two pages, which live until the loop ends.
        for (const Page& page : {*document.page(p), document.readPage(p, PageParts::Drawing)}) {
            EXPECT_EQ(page.items[0].text, QStringLiteral("3"));
            // Pages are numbered from 0 but printed from 1, so page 0 reads as page 1 of 3.
            EXPECT_EQ(page.items[1].text, pageNofMText(p + 1, 3));
            EXPECT_EQ(page.items[2].text, QStringLiteral("fixo"));
            // Filling clears the pending flag and keeps the alignment bits stored beside it.
            EXPECT_EQ(page.items[0].flags, quint32(Qt::AlignRight));
            EXPECT_EQ(page.items[1].flags, quint32(Qt::AlignLeft));
        }
    }
    // A page read before stays as it was for whoever holds it.
    EXPECT_EQ(before->items[0].text, QString());

    document.clearPages();
    EXPECT_EQ(document.pageCount(), 0);
    EXPECT_THROW(document.page(0), std::out_of_range);
}

TEST(Document, APageHeldStaysValidWhileOthersAreRead)
{
    Document document;
    for (int p = 0; p < 10; ++p) {
        Page page = oddPage();
        page.items.front().text = QString::number(p);
        document.appendPage(page);
    }
    // Keeps the first page while the loop reads all ten, so its text must outlast whatever the
    // document does to serve the others.
    const std::shared_ptr<const Page> first = document.page(0);
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(document.page(p)->items.front().text, QString::number(p));
    EXPECT_EQ(first->items.front().text, QStringLiteral("0"));
    int read = 0;
    for (const Page& page : document.pages())
        EXPECT_EQ(page.items.front().text, QString::number(read++));
    // The checks in the loop would also pass if it never ran, so the count proves that all ten
    // pages were visited.
    EXPECT_EQ(read, 10);
}

} // namespace
} // namespace report
