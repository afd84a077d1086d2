#include "platform/report/page_painter.h"

#include "platform/report/document.h"
#include "platform/report/text_shaper.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace report {
namespace {

// The fonts the cases mix: sizes, weights, a decoration, a colour, and a
// family that lacks some characters (drawn from a fallback font).
std::vector<FontStyle> fontCases()
{
    FontStyle regular;
    FontStyle bold;
    bold.bold = true;
    bold.pointSize = 10;
    FontStyle italic;
    italic.italic = true;
    italic.pointSize = 7;
    FontStyle underline;
    underline.underline = true;
    FontStyle red;
    red.color = Qt::red;
    FontStyle liberation;
    liberation.family = QStringLiteral("Liberation Sans");
    return {regular, bold, italic, underline, red, liberation};
}

const QStringList textCases{QStringLiteral("Demonstrativo de Resultado de Vendas"),
                            QStringLiteral("1.234,56"),
                            QStringLiteral("-98.765,432"),
                            QStringLiteral("(1.000,00)"),
                            QStringLiteral("12,5%"),
                            QStringLiteral("01/12/2026 10:30"),
                            QStringLiteral("Ação à vista: 1.234"),
                            QStringLiteral("fi fl AV To Wa"),
                            QStringLiteral(" 12 "),
                            QStringLiteral("Filial 7 ✓ ok"),
                            QStringLiteral("שלום 12"),
                            QStringLiteral("Total\t12")};

// The page drawn the plain way, every text shaped by QPainter::drawText at
// the point its alignment gives, a right-aligned one-line text wider than
// its frame condensed to the frame less half a millimetre: what the
// engine's painter must reproduce.
void drawPlainly(QPainter& painter, const Document& document, const Page& page, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    for (const PageItem& item : page.items) {
        if (item.kind == ItemKind::Line) {
            painter.setPen(QPen(Qt::black, item.penWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.topLeft() + QPoint(item.rect.width(), 0));
            continue;
        }
        if (item.text.isEmpty())
            continue;
        const QFontMetricsF& metrics = document.fonts().metrics(item.font);
        painter.setFont(document.fonts().font(item.font));
        painter.setPen(document.fonts().style(item.font).color);
        const QRectF r(item.rect);
        if (item.flags & Qt::TextWordWrap) {
            painter.drawText(r, static_cast<int>(item.flags), item.text);
            continue;
        }
        const double natural = metrics.horizontalAdvance(item.text);
        const bool condensed = (item.flags & Qt::AlignRight) && natural > r.width();
        const double squeeze = condensed ? (r.width() - fromMm(0.5)) / natural : 1.0;
        const double advance = natural * squeeze;
        const double x = item.flags & Qt::AlignRight     ? r.right() - advance
                         : item.flags & Qt::AlignHCenter ? r.left() + (r.width() - advance) / 2
                                                         : r.left();
        const double y = item.flags & Qt::AlignBottom ? r.bottom() - metrics.descent()
                         : item.flags & Qt::AlignVCenter
                             ? r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent()
                             : r.top() + metrics.ascent();
        if (!condensed) {
            painter.drawText(QPointF(x, y), item.text);
            continue;
        }
        painter.save();
        painter.translate(x, y);
        painter.scale(squeeze, 1.0);
        painter.drawText(QPointF(), item.text);
        painter.restore();
    }
    painter.restore();
}

QImage blankImage(const Page& page, double scale)
{
    QImage image(static_cast<int>(page.width * scale), static_cast<int>(page.height * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Draws the page both ways at 300 dpi and expects the same pixels.
void expectSamePixels(const Document& document, const Page& page)
{
    const double scale = scaleForResolution(300);
    QImage engine = blankImage(page, scale);
    QImage plain = blankImage(page, scale);
    {
        QPainter painter(&engine);
        PagePainter(document).draw(painter, page, scale);
    }
    {
        QPainter painter(&plain);
        drawPlainly(painter, document, page, scale);
    }
    ASSERT_EQ(engine.size(), plain.size());
    int differing = 0;
    for (int y = 0; y < engine.height(); ++y) {
        for (int x = 0; x < engine.width(); ++x)
            differing += engine.pixel(x, y) != plain.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}

// Every text in every font and alignment, one under the other, fonts
// alternating so a cached text is never drawn in another font's glyphs.
TEST(PagePainter, OneLineTextsLookAsDrawnPlainly)
{
    Document document;
    std::vector<quint16> fonts;
    for (const FontStyle& style : fontCases())
        fonts.push_back(document.fonts().intern(style));
    const std::vector<Qt::Alignment> alignments{
        Qt::AlignLeft | Qt::AlignTop, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom};
    Page page{fromMm(190), 0, {}};
    Coord y = fromMm(2);
    for (int pass = 0; pass < 2; ++pass) { // the second pass draws from the caches
        for (std::size_t a = 0; a < alignments.size(); ++a) {
            for (int t = 0; t < textCases.size(); ++t) {
                for (std::size_t f = 0; f < fonts.size(); ++f) {
                    PageItem item;
                    item.text = textCases[t];
                    item.font = fonts[(f + static_cast<std::size_t>(t) + a) % fonts.size()];
                    item.flags = static_cast<quint32>(alignments[a]);
                    item.rect = QRect(fromMm(2 + 31 * static_cast<double>(f)), y, fromMm(30), fromMm(5));
                    page.items.push_back(item);
                }
                y += fromMm(5.5);
            }
        }
    }
    page.height = y + fromMm(2);
    expectSamePixels(document, page);
}

// Word-wrapped texts: those that stay on one line are drawn from the cache,
// the others (several lines, clipped by a short or narrow frame, spaces at
// an end) as before; a line drawn between texts stays between them.
TEST(PagePainter, WrappedTextsAndLinesLookAsDrawnPlainly)
{
    Document document;
    const quint16 regular = document.fonts().intern(FontStyle{});
    FontStyle underline;
    underline.underline = true;
    const quint16 underlined = document.fonts().intern(underline);
    struct Case {
        QString text;
        double widthMm;
        double heightMm;
        Qt::Alignment alignment;
        quint16 font;
    };
    const std::vector<Case> cases{
        {"Arroz tipo 1 5 kg", 60, 4, Qt::AlignLeft | Qt::AlignTop, regular},
        {"Arroz tipo 1 5 kg", 60, 6, Qt::AlignRight | Qt::AlignBottom, regular},
        {"Arroz tipo 1 5 kg", 60, 6, Qt::AlignHCenter | Qt::AlignVCenter, regular},
        {"Arroz tipo 1 5 kg", 60, 4, Qt::AlignLeft | Qt::AlignTop, underlined},
        {"Feijão carioca tipo 1 pacote de 1 kg", 20, 12, Qt::AlignLeft | Qt::AlignTop, regular},
        {"Feijão carioca tipo 1 pacote de 1 kg", 20, 12, Qt::AlignRight | Qt::AlignTop, regular},
        {"Feijão carioca tipo 1 pacote de 1 kg", 20, 4, Qt::AlignLeft | Qt::AlignTop, regular},
        {"Açúcar", 60, 1.5, Qt::AlignLeft | Qt::AlignVCenter, regular},
        {"Açúcarrefinadoespecial", 10, 4, Qt::AlignLeft | Qt::AlignTop, regular},
        {"Sal   ", 60, 4, Qt::AlignRight | Qt::AlignTop, regular},
        {"   Sal", 60, 4, Qt::AlignRight | Qt::AlignTop, regular},
        {"1.234,56", 60, 4, Qt::AlignRight | Qt::AlignTop, regular},
        {"שלום עולם", 60, 4, Qt::AlignRight | Qt::AlignTop, regular},
    };
    Page page{fromMm(100), 0, {}};
    Coord y = fromMm(2);
    for (const Case& c : cases) {
        PageItem item;
        item.text = c.text;
        item.font = c.font;
        item.flags = static_cast<quint32>(c.alignment | Qt::TextWordWrap);
        item.rect = QRect(fromMm(5), y, fromMm(c.widthMm), fromMm(c.heightMm));
        page.items.push_back(item);
        // A plain text beside it, and a line across both.
        PageItem beside = item;
        beside.flags = static_cast<quint32>(c.alignment);
        beside.rect.translate(fromMm(70), 0);
        page.items.push_back(beside);
        PageItem line;
        line.kind = ItemKind::Line;
        line.penWidth = 20;
        line.rect = QRect(fromMm(2), y + fromMm(2), fromMm(95), 0);
        page.items.push_back(line);
        page.items.push_back(beside);
        y += fromMm(c.heightMm + 2);
    }
    page.height = y + fromMm(2);
    expectSamePixels(document, page);
}

// Large totals in narrow right-aligned columns side by side: each figure
// too wide for its column is condensed into it, half a millimetre from the
// column on its left, so the figures stay apart; a figure that fits keeps
// its place.
TEST(PagePainter, FiguresWiderThanTheirColumnStayInside)
{
    Document document;
    FontStyle style;
    style.pointSize = 8;
    const quint16 font = document.fonts().intern(style);
    const QStringList figures{QStringLiteral("87.521"), QStringLiteral("1.063.390,198"),
                              QStringLiteral("470.961,624"), QStringLiteral("2.040.625,030")};
    Page page{fromMm(80), fromMm(10), {}};
    for (int i = 0; i < figures.size(); ++i) {
        PageItem item;
        item.text = figures[i];
        item.font = font;
        item.flags = static_cast<quint32>(Qt::AlignRight | Qt::AlignTop);
        item.rect = QRect(fromMm(5 + 15 * i), fromMm(2), fromMm(15), fromMm(5));
        page.items.push_back(item);
    }
    ASSERT_GT(document.fonts().metrics(font).horizontalAdvance(figures[1]), fromMm(15));

    const double scale = scaleForResolution(300);
    QImage image = blankImage(page, scale);
    {
        QPainter painter(&image);
        PagePainter(document).draw(painter, page, scale);
    }
    // Ink per pixel column: none in the gap at the left of each column whose
    // figure is too wide, and some in every column.
    auto inked = [&](double mm) {
        const int x = static_cast<int>(fromMm(mm) * scale);
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        return false;
    };
    for (int i = 0; i < figures.size(); ++i) {
        const double left = 5.0 + 15 * i;
        const bool wide = document.fonts().metrics(font).horizontalAdvance(figures[i]) > fromMm(15);
        if (wide) {
            EXPECT_FALSE(inked(left + 0.2)) << figures[i].toStdString();
        }
        bool any = false;
        for (double mm = left + 0.5; mm < left + 15 && !any; mm += 0.1)
            any = inked(mm);
        EXPECT_TRUE(any) << figures[i].toStdString();
    }
    EXPECT_FALSE(inked(4.5)); // nothing left of the first column
}

// Measuring a word-wrapped text gives the height Qt's own layout gives,
// whether the text stays on one line or not, also when the height was kept
// from an earlier row.
TEST(TextShaper, WrappedHeightIsTheLaidOutHeight)
{
    Document document;
    const quint16 font = document.fonts().intern(FontStyle{});
    for (int round = 0; round < 2; ++round) {
        for (const QString& text :
             textCases + QStringList{"Feijão carioca tipo 1 pacote de 1 kg", "Sal   ", ""}) {
            for (int width : {200, 1000, 2000, 6000}) {
                for (Qt::Alignment alignment :
                     {Qt::Alignment(Qt::AlignLeft), Qt::AlignHCenter | Qt::AlignBottom}) {
                    const int flags = static_cast<int>(alignment | Qt::TextWordWrap);
                    const QRectF laidOut =
                        document.fonts().metrics(font).boundingRect(QRectF(0, 0, width, 1e7), flags, text);
                    EXPECT_EQ(document.fonts().wrappedHeight(font, width, flags, text), laidOut.height())
                        << text.toStdString() << " in " << width;
                }
            }
        }
    }
}

// Put-together numbers and shaped texts are the glyphs and advances Qt's
// own shaping gives, in each font, also after the other fonts were used.
TEST(TextShaper, ShapesAsQtDoes)
{
    QStringList texts = textCases;
    texts << QString() << QStringLiteral("0") << QStringLiteral("-0,001")
          << QStringLiteral("1.234.567.890,12") << QStringLiteral("11/11/1111")
          << QStringLiteral("+7 (0) 10%");
    Document document;
    std::vector<quint16> fonts;
    for (const FontStyle& style : fontCases())
        fonts.push_back(document.fonts().intern(style));
    for (int round = 0; round < 2; ++round) {
        for (quint16 font : fonts) {
            TextShaper& shaper = document.fonts().shaper(font);
            for (const QString& text : texts) {
                const ShapedText expected = shaper.layOut(text);
                const ShapedText& shaped = shaper.shape(text);
                EXPECT_EQ(shaped.advance, document.fonts().metrics(font).horizontalAdvance(text))
                    << text.toStdString();
                ASSERT_EQ(shaped.runs.size(), expected.runs.size()) << text.toStdString();
                for (qsizetype r = 0; r < expected.runs.size(); ++r) {
                    EXPECT_EQ(shaped.runs[r].rawFont(), expected.runs[r].rawFont()) << text.toStdString();
                    EXPECT_EQ(shaped.runs[r].glyphIndexes(), expected.runs[r].glyphIndexes())
                        << text.toStdString();
                    EXPECT_EQ(shaped.runs[r].positions(), expected.runs[r].positions()) << text.toStdString();
                    EXPECT_EQ(shaped.runs[r].flags(), expected.runs[r].flags()) << text.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace report

namespace report {
namespace {

// A chart's parts: a filled bar in its colour without an outline, and a
// line rising from its rectangle's bottom-left corner (negative height).
TEST(PagePainter, FillsAndRisingLines)
{
    Document document;
    Page page{fromMm(40), fromMm(40), {}};
    PageItem bar;
    bar.kind = ItemKind::Fill;
    bar.rect = QRect(fromMm(5), fromMm(5), fromMm(10), fromMm(20));
    bar.color = QColor(0x2e, 0x6d, 0xa4).rgba();
    page.items.push_back(bar);
    PageItem rising;
    rising.kind = ItemKind::Line;
    rising.penWidth = 50;
    rising.rect = QRect(QPoint(fromMm(20), fromMm(35)), QPoint(fromMm(35) - 1, fromMm(20) - 1));
    page.items.push_back(rising);

    const double scale = scaleForResolution(254); // 10 pixels per millimetre
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter(document).draw(painter, page, scale);
    painter.end();
    EXPECT_EQ(image.pixelColor(100, 150), QColor(0x2e, 0x6d, 0xa4));
    EXPECT_EQ(image.pixelColor(50, 50), QColor(0x2e, 0x6d, 0xa4)); // the corner: no black outline
    EXPECT_EQ(image.pixelColor(160, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(275, 275), QColor(Qt::black)); // halfway up the line
    EXPECT_EQ(image.pixelColor(275, 320), QColor(Qt::white));
}

} // namespace
} // namespace report
