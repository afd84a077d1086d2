/*
 * Draws the closing page of charts: two profit rankings side by side in the upper half and the
 * Pareto of net sale below. addChartPage sizes the page and hands the component a function that
 * reads the data; render calls it only when items are wanted and passes the result to the drawing
 * functions. These work in millimetres on a Canvas, which converts to page coordinates and appends
 * text, fill and line items to the page's list. Items are appended in drawing order.
 */
#include "statement/reports/chart_page.h"

#include "platform/core/format.h"
#include "platform/report/document.h"
#include "platform/report/render_context.h"
#include "platform/report/report.h"
#include "statement/reports/report_style.h"
#include "statement/run/report_inputs.h"

#include <QColor>

#include <algorithm>

namespace statement {
namespace {

using report::Coord;
using report::fromMm;
using report::ItemKind;
using report::PageItem;

// The part after the semicolon is the form for negative values. Percentages use the same mask.
const QString amountMask = QStringLiteral("#,0.00;-#,0.00");
const QColor profitColor(0x2e, 0x6d, 0xa4);
const QColor lossColor(0xc0, 0x39, 0x2b);
const QColor paretoColor(0x8f, 0xb3, 0xd9);
const QColor gridColor(0xd0, 0xd0, 0xd0);

QString amountText(const core::Decimal& value)
{
    return core::formatFloat(amountMask, value);
}

// A missing margin prints as a dash, so it cannot be taken for a margin of 0 %.
QString percentText(const std::optional<core::Decimal>& value)
{
    return value ? core::formatFloat(amountMask, *value) + QStringLiteral(" %") : QStringLiteral("—");
}

// Puts the page's items together, in millimetres from the chart's corner.
class Canvas {
public:
    // Keeps references to the document's fonts and to the item list, so a canvas must not outlive
    // the render call that makes it.
    Canvas(report::RenderContext& context, std::vector<PageItem>& out, QPoint origin)
        : fonts_(context.document->fonts()), out_(out), origin_(origin)
    {}

    void text(double leftMm, double topMm, double widthMm, const QString& text,
              const report::FontStyle& style, Qt::Alignment alignment = Qt::AlignLeft)
    {
        PageItem item;
        item.kind = ItemKind::Text;
        // The font is interned first because both the height and the shortening of the text below
        // are measured with its metrics.
        item.font = fonts_.intern(style);
        const QFontMetricsF& metrics = fonts_.metrics(item.font);
        item.rect = rect(leftMm, topMm, widthMm, 0);
        item.rect.setHeight(static_cast<int>(std::ceil(metrics.height())));
        // A text wider than its column is cut at the right with an ellipsis, so a long product
        // name does not run into the bars.
        item.text = metrics.elidedText(text, Qt::ElideRight, item.rect.width());
        item.flags = static_cast<quint32>(alignment | Qt::AlignTop);
        out_.push_back(std::move(item));
    }

    void fill(double leftMm, double topMm, double widthMm, double heightMm, const QColor& color)
    {
        PageItem item;
        item.kind = ItemKind::Fill;
        // A negative width is allowed and means a bar to the left: a left edge of 50 mm with a
        // width of -12 becomes a rectangle from 38 to 50 mm.
        item.rect = rect(leftMm, topMm, widthMm, heightMm).normalized();
        item.color = color.rgba();
        out_.push_back(std::move(item));
    }

    void line(double x1Mm, double y1Mm, double x2Mm, double y2Mm, double penMm = 0.2)
    {
        PageItem item;
        item.kind = ItemKind::Line;
        // QRect counts its second corner as inside, so 1 is taken off: converted ends of 1000 and
        // 2000 give a width of 1000, not 1001. The rectangle is not normalized, since a rising
        // line has a negative height and would lose its slope.
        item.rect = QRect(origin_ + QPoint(fromMm(x1Mm), fromMm(y1Mm)),
                          origin_ + QPoint(fromMm(x2Mm) - 1, fromMm(y2Mm) - 1));
        item.penWidth = static_cast<quint16>(fromMm(penMm));
        out_.push_back(std::move(item));
    }

private:
    QRect rect(double leftMm, double topMm, double widthMm, double heightMm) const
    {
        return QRect(origin_ + QPoint(fromMm(leftMm), fromMm(topMm)),
                     QSize(fromMm(widthMm), fromMm(heightMm)));
    }

    report::FontTable& fonts_;
    std::vector<PageItem>& out_;
    QPoint origin_;
};

const report::FontStyle titleFont = style::font(8, true);
const report::FontStyle labelFont = style::font(6);
const report::FontStyle headingFont = style::font(6, true);

// Keeps the sign of the value: on a scale of 120 over 80 mm, 30 gives 20 mm and -30 gives -20 mm.
// A zero scale gives 0, which covers a chart whose values are all zero.
double toMm(const core::Decimal& value, const core::Decimal& scale, double lengthMm)
{
    return scale.isZero() ? 0 : value.toDouble() / scale.toDouble() * lengthMm;
}

// A ranking: label, bar, profit and margin on each row; losses drawn to the
// left of the zero line in red.
void drawRanking(Canvas& canvas, double leftMm, double topMm, double widthMm, double heightMm,
                 const QString& title, const std::vector<ChartBar>& bars, const QString& none)
{
    canvas.text(leftMm, topMm, widthMm, title, titleFont);
    // The 9 mm above the rows hold the title and, 4 mm above the first row, the column headings.
    const double rowsTop = topMm + 9;
    const double labelMm = widthMm * 0.34;
    const double profitMm = 24;
    const double marginMm = 15;
    const double barLeft = leftMm + labelMm + 1;
    // The bars get what the label and the two figures leave. The 3 mm are the gap of 1 mm before
    // the bars and the 2 mm added to the margin column, so a row ends exactly at widthMm.
    const double barWidth = widthMm - labelMm - profitMm - marginMm - 3;
    canvas.text(barLeft + barWidth, rowsTop - 4, profitMm, QStringLiteral("Lucro"), headingFont,
                Qt::AlignRight);
    canvas.text(barLeft + barWidth + profitMm, rowsTop - 4, marginMm + 2, QStringLiteral("Margem"),
                headingFont, Qt::AlignRight);
    if (bars.empty()) {
        canvas.text(leftMm, rowsTop, widthMm, none, labelFont);
        return;
    }
    // Both start at zero and so the scale always includes it: profits of 100 and 40 give a span of
    // 100, not 60, and bar lengths stay proportional to the profits.
    core::Decimal largest, smallest;
    for (const ChartBar& bar : bars) {
        if ((largest - bar.profit).isNegative())
            largest = bar.profit;
        if ((bar.profit - smallest).isNegative())
            smallest = bar.profit;
    }
    const core::Decimal span = largest - smallest;
    // The zero line moves right by the room the largest loss needs. Profits of 80 and -20 over 50
    // mm put it 10 mm in; the first bar then runs 40 mm to the right edge and the second 10 mm
    // back to the left edge.
    const double zero = barLeft + toMm(-smallest, span, barWidth);
    // Divided by the full ranking size, not by the bars present, so both rankings have rows of the
    // same height and a short one does not stretch. With 69 mm, (69 - 9) / 15 gives rows of 4 mm;
    // 5 mm is the most.
    const double rowMm = std::min(5.0, (heightMm - 9) / static_cast<double>(ChartData::rankingSize));
    double top = rowsTop;
    for (const ChartBar& bar : bars) {
        canvas.text(leftMm, top + 0.4, labelMm, bar.label, labelFont);
        const double length = toMm(bar.profit, span, barWidth);
        // The length is negative for a loss, and the canvas turns it into a bar that ends at the
        // zero line.
        canvas.fill(zero, top + 0.5, length, rowMm - 1, bar.profit.isNegative() ? lossColor : profitColor);
        canvas.text(barLeft + barWidth, top + 0.4, profitMm, amountText(bar.profit), labelFont,
                    Qt::AlignRight);
        canvas.text(barLeft + barWidth + profitMm, top + 0.4, marginMm + 2, percentText(bar.margin),
                    labelFont, Qt::AlignRight);
        top += rowMm;
    }
    // Drawn after the rows because top now stands at the end of the last one, and so that the line
    // lies over the bars.
    canvas.line(zero, rowsTop, zero, top);
}

// The Pareto: columns of net sale on the left scale, the cumulative share
// as a line with its points on the right scale (0 to 100 %).
void drawPareto(Canvas& canvas, double leftMm, double topMm, double widthMm, double heightMm,
                const ChartData& data)
{
    canvas.text(leftMm, topMm, widthMm,
                QStringLiteral("Pareto da venda líquida: os %1 produtos de maior venda líquida, de %2 "
                               "(venda líquida total %3)")
                    .arg(data.pareto.size())
                    .arg(data.productCount)
                    .arg(amountText(data.netSale)),
                titleFont);
    const double axisLeft = leftMm + 22;
    const double axisRight = leftMm + widthMm - 14;
    const double plotTop = topMm + 7;
    // The 14 mm under the plot take the column numbers and, below them, the legend.
    const double plotBottom = topMm + heightMm - 14;
    const double plotHeight = plotBottom - plotTop;
    if (data.pareto.empty()) {
        canvas.text(leftMm, plotTop, widthMm, QStringLiteral("Sem vendas no período."), labelFont);
        return;
    }
    // The list comes sorted by net sale, largest first, so its first entry sets the left scale and
    // its column reaches the top of the plot.
    const core::Decimal largest = data.pareto.front().netSale;
    // Grid and scales: the net sale on the left, the share on the right.
    for (int step = 0; step <= 4; ++step) {
        // Page coordinates grow downwards, so heights are taken off the bottom. Each grid line
        // serves both scales: with a largest sale of 1000, step 1 reads 250 on the left and 25 %
        // on the right.
        const double y = plotBottom - plotHeight * step / 4.0;
        canvas.line(axisLeft, y, axisRight, y, 0.1);
        canvas.text(leftMm, y - 1.2, 21, core::formatFloat(amountMask, largest.toDouble() * step / 4.0),
                    labelFont, Qt::AlignRight);
        canvas.text(axisRight + 1, y - 1.2, 13, QStringLiteral("%1 %").arg(step * 25), labelFont);
    }
    // The columns share the axis evenly and each fills the middle 70 % of its slot: 30 products
    // over 210 mm give slots of 7 mm and columns of 4.9 mm.
    const double slot = (axisRight - axisLeft) / static_cast<double>(data.pareto.size());
    double previousX = 0, previousY = 0;
    int index = 0;
    for (const ParetoBar& bar : data.pareto) {
        const double x = axisLeft + slot * index;
        const double height = toMm(bar.netSale, largest, plotHeight);
        canvas.fill(x + slot * 0.15, plotBottom - height, slot * 0.7, height, paretoColor);
        // Columns carry their rank, as a slot is too narrow for a product's name; the legend names
        // only number 1.
        canvas.text(x, plotBottom + 1, slot, QString::number(index + 1), labelFont, Qt::AlignHCenter);
        const double pointX = x + slot / 2;
        // The share is measured against the whole plot height, not against the largest sale: 80 %
        // in a plot of 100 mm lies 80 mm above the bottom, whatever the height of its column.
        const double pointY = plotBottom - bar.cumulativePercent.toDouble() / 100.0 * plotHeight;
        canvas.fill(pointX - 0.6, pointY - 0.6, 1.2, 1.2, profitColor);
        // The first point has no predecessor; without this test a line would start from the page's
        // corner.
        if (index > 0)
            canvas.line(previousX, previousY, pointX, pointY, 0.3);
        previousX = pointX;
        previousY = pointY;
        ++index;
    }
    canvas.line(axisLeft, plotTop, axisLeft, plotBottom);
    canvas.line(axisRight, plotTop, axisRight, plotBottom);
    canvas.text(axisLeft, plotBottom + 5, axisRight - axisLeft,
                QStringLiteral("Colunas: venda líquida de cada produto (ordem decrescente; 1 = %1); linha: % "
                               "acumulado da venda líquida total.")
                    .arg(data.pareto.front().label),
                labelFont);
}

} // namespace

// The function is only stored here; nothing is read until the page is rendered.
ChartPage::ChartPage(QString name, std::function<ChartData()> data)
    : Component(std::move(name)), data_(std::move(data))
{}

Coord ChartPage::render(report::RenderContext& context, std::vector<PageItem>& out, QPoint origin)
{
    // A call that only measures returns the fixed height without running through the statement's
    // rows.
    if (!context.produceItems)
        return frame().height();
    const ChartData data = data_();
    Canvas canvas(context, out, origin);
    // The frame is in hundredths of a millimetre while the drawing functions take millimetres:
    // 19000 becomes 190.
    const double width = frame().width() / 100.0;
    const double height = frame().height() / 100.0;
    const double rankingHeight = height * 0.5;
    // Leaves 8 mm between the rankings: a width of 190 mm gives two of 91 mm.
    const double half = (width - 8) / 2;
    drawRanking(canvas, 0, 0, half, rankingHeight, QStringLiteral("Os 15 produtos de maior lucro"),
                data.products, QStringLiteral("Sem vendas no período."));
    // An empty customer list has two causes, no sales or a form whose rows name no customer, and
    // the message tells them apart.
    drawRanking(canvas, half + 8, 0, half, rankingHeight, QStringLiteral("Os 15 clientes de maior lucro"),
                data.customers,
                data.namesCustomers
                    ? QStringLiteral("Sem vendas no período.")
                    : QStringLiteral("As linhas desta forma do demonstrativo não trazem o cliente."));
    drawPareto(canvas, 0, rankingHeight + 4, width, height - rankingHeight - 4, data);
    return frame().height();
}

void addChartPage(report::Report& report, ReportInputs& run, ReportType form)
{
    // The report must already have its page header and footer, with the column headings in place:
    // their heights are used here and the headings are looked up by name below.
    const report::Band* header = report.pageHeader();
    const report::Band* footer = report.pageFooter();
    // Page and band sizes are in hundredths of a millimetre, margins already in millimetres. A
    // page of 21000 with bands of 2500 and 500 and margins of 10 mm leaves 180 - 20 = 160 mm.
    const double bodyMm = (report.pageSetup.pageHeight() - header->height() - footer->height()) / 100.0 -
                          report.pageSetup.marginsMm.top() - report.pageSetup.marginsMm.bottom();
    const double widthMm = report.pageSetup.pageWidth() / 100.0 - report.pageSetup.marginsMm.left() -
                           report.pageSetup.marginsMm.right();
    // The band stays 1 mm short of the body, and the chart, from 2 mm to bodyMm - 2, ends 1 mm
    // before the band does.
    report::Band& page = report.addClosingPage(QStringLiteral("paginaGraficos"), bodyMm - 1);
    // The run is captured by reference and read when the page prints, so it must live until the
    // report has been rendered.
    page.add<ChartPage>(QStringLiteral("graficos"), [&run, form] { return ChartData::read(run, form); })
        .setGeometry(0, 2, widthMm, bodyMm - 4);
    // The table's column headings belong to the pages of rows.
    for (const auto& component : header->components()) {
        // The header goes on owning these labels; the list takes only pointers to them.
        if (component->name().startsWith(QLatin1String("lblColuna")))
            report.hiddenOnClosingPage.push_back(component.get());
    }
}

} // namespace statement
