/*
 * Checks that searching finds texts in reading order and that a range of characters maps to the
 * rectangles where it is drawn. A match holds page, item index, start and length, and the last two
 * are also what textRangeRects takes to locate the characters. DocumentSearch keeps its query and
 * the results so far: the query is set first, then scan is called again whenever the document has
 * grown.
 */
#include "platform/report/text_search.h"

#include "platform/report/document.h"
#include "platform/report/text_placement.h"

#include <gtest/gtest.h>

namespace report {
namespace {

PageItem textItem(QRect rect, QString text, quint32 flags = Qt::AlignLeft | Qt::AlignTop)
{
    PageItem item;
    item.rect = rect;
    item.text = std::move(text);
    item.flags = flags;
    return item;
}

TEST(TextSearch, MatchesComeInReadingOrderWhateverTheOrderTheItemsWereLaidOut)
{
    // A total laid out before the rows above it, and two columns of a row.
    Page page{fromMm(210), fromMm(297), {}};
    page.items.push_back(textItem(QRect(1000, 9000, 3000, 400), "Total Frango"));
    page.items.push_back(textItem(QRect(5000, 2000, 3000, 400), "frango (2)"));
    page.items.push_back(textItem(QRect(1000, 2000, 3000, 400), "Frango, frango"));
    PageItem line;
    line.kind = ItemKind::Line;
    line.text = "frango"; // not a text item
    page.items.push_back(line);

    // After the text the query takes match case, then whole word. The items at top 2000 come
    // before the one at 9000, and of those two the one at left 1000 leads, so item 2 is first. Its
    // second match starts at 8, after "Frango, ".
    const std::vector<TextMatch> found = findInPage(page, 4, {"frango", false, false});
    const std::vector<TextMatch> expected{{4, 2, 0, 6}, {4, 2, 8, 6}, {4, 1, 0, 6}, {4, 0, 6, 6}};
    EXPECT_EQ(found, expected);
}

TEST(TextSearch, ADocumentIsReadOnceAsItsPagesArrive)
{
    Document document;
    DocumentSearch search;
    search.setQuery({"kg", false, true});
    auto addPage = [&](std::initializer_list<const char*> texts) {
        Page page{fromMm(210), fromMm(297), {}};
        int top = 0;
        for (const char* text : texts)
            page.items.push_back(textItem(QRect(0, top += 500, 3000, 400), QString::fromUtf8(text)));
        document.appendPage(page);
    };
    addPage({"10 KG", "kgs"});
    addPage({"nada"});
    search.scan(document);
    EXPECT_EQ(search.count(), 1);
    addPage({"KG", "1,5 kg/un"});
    search.scan(document);
    // The second scan has no new page to read, so the count must not grow.
    search.scan(document);
    EXPECT_EQ(search.pagesScanned(), 3);
    EXPECT_EQ(search.count(), 3);
    EXPECT_EQ(search.matchesOn(0).size(), 1u);
    EXPECT_TRUE(search.matchesOn(1).empty());
    EXPECT_EQ(search.matchesOn(2).size(), 2u);
    EXPECT_TRUE(search.matchesOn(7).empty());
    // The result is the index of a match counted from 0, not a page: page 1 has none, so the first
    // match from there on is number 1, on page 2.
    EXPECT_EQ(search.firstFrom(1), 1);
    EXPECT_EQ(search.firstFrom(3), -1);

    // A new query drops the earlier results, so the pages have to be scanned again. Match case now
    // leaves out "kgs" and "kg/un"; "10 KG" and "KG" remain.
    search.setQuery({"KG", true, false});
    EXPECT_EQ(search.pagesScanned(), 0);
    search.scan(document);
    EXPECT_EQ(search.count(), 2);
}

TEST(TextPlacement, ARangeCoversItsCharactersWhereverTheTextIsAligned)
{
    FontTable fonts;
    const quint16 font = fonts.intern(FontStyle{});
    const QFontMetricsF& metrics = fonts.metrics(font);
    const QRect frame(1000, 2000, 4000, 400);
    const QString text = QStringLiteral("Frango inteiro");
    const double advance = metrics.horizontalAdvance(text);
    // The expected positions assume text at its natural width, so it has to fit the frame.
    ASSERT_LT(advance, frame.width());
    // The space belongs to the prefix, because "inteiro" starts at character 7.
    const double prefix = metrics.horizontalAdvance(QStringLiteral("Frango "));

    struct Case {
        const char* name;
        quint32 flags;
        double textLeft;
    };
    const Case cases[] = {
        {"left", Qt::AlignLeft | Qt::AlignTop, static_cast<double>(frame.left())},
        {"right", Qt::AlignRight | Qt::AlignTop, frame.left() + frame.width() - advance},
        {"centre", Qt::AlignHCenter | Qt::AlignVCenter, frame.left() + (frame.width() - advance) / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageItem item = textItem(frame, text, c.flags);
        item.font = font;
        const QList<QRectF> rects = textRangeRects(fonts, item, 7, 7); // "inteiro"
        ASSERT_EQ(rects.size(), 1);
        EXPECT_NEAR(rects[0].left(), c.textLeft + prefix, 0.5);
        EXPECT_NEAR(rects[0].right(), c.textLeft + advance, 0.5);
        EXPECT_GE(rects[0].top(), frame.top() - 1);
        EXPECT_LE(rects[0].bottom(), frame.top() + frame.height() + 1);
    }

    // A figure wider than its column is drawn condensed into it.
    PageItem wide = textItem(QRect(1000, 2000, 600, 400), "1.234.567,890", Qt::AlignRight | Qt::AlignTop);
    wide.font = font;
    const QList<QRectF> all = textRangeRects(fonts, wide, 0, wide.text.size());
    ASSERT_EQ(all.size(), 1);
    EXPECT_GE(all[0].left(), wide.rect.left());
    EXPECT_NEAR(all[0].right(), wide.rect.left() + wide.rect.width(), 0.5);

    // Start 10 lies within the 13 characters, but 10 + 5 = 15 does not: such a range gives nothing
    // instead of being cut to fit.
    EXPECT_TRUE(textRangeRects(fonts, wide, 10, 5).isEmpty()); // past the end
}

TEST(TextPlacement, ARangeInAWrappedTextIsOnTheLinesItFallsOn)
{
    FontTable fonts;
    const quint16 font = fonts.intern(FontStyle{});
    PageItem item =
        textItem(QRect(1000, 2000, 2500, 2000), QStringLiteral("Frango inteiro congelado em bandeja"),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    item.font = font;
    const QList<QRectF> first = textRangeRects(fonts, item, 0, 6);   // "Frango"
    // The words start at 0, 7, 15, 25 and 28, so this range ends at 28 + 7 = 35, the length of the
    // text.
    const QList<QRectF> last = textRangeRects(fonts, item, 28, 7);   // "bandeja"
    const QList<QRectF> across = textRangeRects(fonts, item, 0, 35); // all of it
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(last.size(), 1);
    EXPECT_NEAR(first[0].left(), item.rect.left(), 0.5);
    EXPECT_GT(last[0].top(), first[0].bottom() - 1);
    EXPECT_GT(across.size(), 1);
    for (const QRectF& line : across) {
        EXPECT_GE(line.left(), item.rect.left() - 0.5);
        EXPECT_LE(line.right(), item.rect.left() + item.rect.width() + 0.5);
    }
}

} // namespace
} // namespace report
