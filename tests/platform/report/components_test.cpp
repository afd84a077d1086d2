/*
 * Builds small reports in memory, generates them and reads the finished page back, to check how
 * components turn into printed items. The column table tests describe columns once and let the
 * table place headings, fields and total rows from that description in bands or regions. The other
 * tests cover decimal sums, masks, and the drawing items made from check boxes, images and lines.
 * A pipeline has to be attached to its report before generation and stay alive through it.
 */
#include "platform/report/column_table.h"
#include "platform/report/generator.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "tests/platform/report/document_queries.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::findText;
using testing::printedTexts;

// Positions and widths are in millimetres and the columns adjoin: 0 + 15 = 15, 15 + 40 = 55, 55 +
// 20 = 75. The trailing 2 of the first column makes its heading span two columns, which is why the
// second has no heading of its own. Columns that name no alignment print right-aligned.
const std::vector<Column> columns{
    {{"Produto"}, "CODIGO_PRODUTO", {}, 0, 15, Qt::AlignLeft, false, 2},
    {{}, "DESCRICAO_PRODUTO", {}, 15, 40, Qt::AlignLeft, true},
    {{"Qtde"}, "QUANTIDADE", "#,0;-#,0", 55, 20},
    {{"Valor Total", "Venda", "Líquida"}, "TOTAL_VENDA_LIQUIDA", "#,0.000;-#,0.000", 75, 25},
};

TEST(ColumnTable, BuildsHeadingsFieldsAndTotalRowsUnderTheirColumns)
{
    MemoryPipeline rows(
        {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "QUANTIDADE", "TOTAL_VENDA_LIQUIDA", "TOTAL"});
    rows.appendRow({101, "Alcatra", 3.0, 1234.5, 99.0});
    rows.appendRow({102, "Picanha", 2.0, -10.25, 99.0});
    ColumnTable table(columns);
    Report report("ppTabela");
    report.setPipeline(&rows);
    Band& header = report.addPageHeader("ppHeaderBand1", 12);
    // The tallest heading has three lines, and that sets the height returned for the whole row of
    // headings.
    EXPECT_DOUBLE_EQ(table.addHeadings(header, 0, "ppHeading"), 3 * table.lineHeightMm());
    table.addFields(report.addDetail("ppDetailBand1", 4), 0, "ppDB");
    // Cells name their column counting from 1, so the sum in cell 3 stands under QUANTIDADE and
    // comes to 3 + 2 = 5.
    table.addRow(report.addSummary("ppSummaryBand1", 4), 0, "ppTotal",
                 {Cell::text(1, "Total:"), Cell::sum(3, "QUANTIDADE"), Cell::field(4, "TOTAL", "0.00 %"),
                  Cell::variable(4, "vVendaLiquida", Variable::Type::Currency)});
    // The variable shares column 4 with the TOTAL field. Hidden, it must add nothing to the
    // printed texts.
    report.find<Variable>("vVendaLiquida")->setVisible(false);

    const auto document = Generator(report).generate();
    EXPECT_EQ(printedTexts(*document),
              (QStringList{"Produto", "Qtde", "Valor Total", "Venda", "Líquida", "101", "Alcatra", "3",
                           "1.234,500", "102", "Picanha", "2", "-10,250", "Total:", "5", "99,00 %"}));
    // Numbers stand right-aligned in their column, under their heading.
    const QRect quantity = findText(*document, "3").at(0).rect;
    // 6.35 mm is the page margin of this report, and 55 mm is the column's left edge.
    EXPECT_EQ(quantity.left(), fromMm(6.35 + 55));
    EXPECT_EQ(quantity.width(), fromMm(20));
    EXPECT_TRUE(document->page(0)->items.back().flags & Qt::AlignRight);
    // The spanning heading covers the code and the description.
    EXPECT_EQ(findText(*document, "Produto").at(0).rect.width(), fromMm(55));
    // "Líquida" is the third heading line, two line heights (7 mm) below the top margin.
    EXPECT_EQ(findText(*document, "Líquida").at(0).rect.top(), fromMm(6.35 + 7));
    // A field's component is named by the given prefix followed by the field name.
    EXPECT_NE(report.find<DBText>("ppDBQUANTIDADE"), nullptr);
}

// A double counts in a sum as the decimal it prints: 4.88 + 1.73 + 1.135 is
// 7.745 (7,75), not the 7.744999999999999 of adding doubles (7,74). Dates and
// text print by the same rule as numbers: the mask, or the value's own text.
TEST(ReportComponents, SumsAddTheDecimalsTheValuesPrintAs)
{
    MemoryPipeline rows({"VALOR", "DATA"});
    for (const double value : {4.88, 1.73, 1.135})
        rows.appendRow({value, core::DateTime::fromDateTime(2026, 12, 15, 10, 30)});
    Report report("ppSoma");
    report.setPipeline(&rows);
    report.addDetail("ppDetailBand1", 4);
    Band& summary = report.addSummary("ppSummaryBand1", 4);
    summary.add<DBCalc>("ppDBCalc1", "VALOR", DBCalc::Kind::Sum, "#,0.00").setGeometry(0, 0, 20, 4);
    // A field in the summary prints from the last row. The same date is in every row, so the two
    // date fields differ by their mask alone.
    summary.add<DBText>("ppDBText1", "DATA", "dd/mm/yyyy").setGeometry(20, 0, 20, 4);
    summary.add<DBText>("ppDBText2", "DATA").setGeometry(40, 0, 30, 4);
    EXPECT_EQ(printedTexts(*Generator(report).generate()),
              (QStringList{"7,75", "15/12/2026", "15/12/2026 10:30:00"}));
}

TEST(ColumnTable, RowsSpanColumnsSkipColumnsWithoutFieldAndGoIntoRegions)
{
    MemoryPipeline rows({"CODIGO_PRODUTO", "QUANTIDADE"});
    rows.appendRow({101, 3.0});
    // A copy is changed, because the column list is shared with the other test.
    std::vector<Column> placed = columns;
    placed[1].field.clear(); // no description in this table
    placed[3].field.clear();
    ColumnTable table(placed);
    Report report("ppTabela");
    report.setPipeline(&rows);
    table.addFields(report.addDetail("ppDetailBand1", 4), 0, "ppDB");
    auto& region = report.addSummary("ppSummaryBand1", 10).add<Region>("ppRegion1");
    region.setGeometry(0, 5, 100, 4);
    // The 2 makes the caption cover two columns, 15 + 40 = 55 mm, even though the second has no
    // field here.
    table.addRow(region, 0, "ppTotal", {Cell::text(1, "Total Líquido:", 2), Cell::sum(3, "QUANTIDADE")});

    const auto document = Generator(report).generate();
    EXPECT_EQ(printedTexts(*document), (QStringList{"101", "3", "Total Líquido:", "3"}));
    // The caption spans the code and description columns; the row stands
    // in the region.
    const auto caption = findText(*document, "Total Líquido:").at(0);
    EXPECT_EQ(caption.rect.width(), fromMm(55));
    // Top margin, then the single 4 mm detail row, then the region's own 5 mm offset within the
    // summary.
    EXPECT_EQ(caption.rect.top(), fromMm(6.35 + 4 + 5));
    EXPECT_EQ(report.find<DBText>("ppDBDESCRICAO_PRODUTO"), nullptr);
}

TEST(ReportComponents, MarksImagesAndLinesBecomeDrawingItems)
{
    // The pipeline has a field but no rows. The page header prints all the same, and it holds
    // everything this test looks at.
    MemoryPipeline rows({"X"});
    Report report("ppMarcas");
    report.setPipeline(&rows);
    Band& header = report.addPageHeader("ppHeaderBand1", 30);
    auto& ticked = header.add<CheckBox>("myCheckBoxVendas");
    ticked.setGeometry(0, 0, 3, 3);
    ticked.setChecked(true);
    header.add<CheckBox>("myCheckBoxTransferencia").setGeometry(10, 0, 3, 3);
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    auto& image = header.add<Image>("ppImage1");
    image.setGeometry(20, 0, 38, 24);
    image.setImage(logo);
    header.add<Line>("ppLine1").setGeometry(0, 25, 280, 1);

    const auto document = Generator(report).generate();
    // Copied because page() returns a shared pointer, and a reference into a temporary one could
    // outlive the page. The items follow the order in which the components were added.
    const std::vector<PageItem> items = document->page(0)->items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, ItemKind::Check);
    // The flag tells a ticked box (1) from an unticked one (0). A box is unticked unless it is
    // set.
    EXPECT_EQ(items[0].flags, 1u);
    EXPECT_EQ(items[1].flags, 0u);
    EXPECT_EQ(items[2].kind, ItemKind::Image);
    EXPECT_EQ(items[2].rect.size(), QSize(fromMm(38), fromMm(24))); // stretched into its frame
    // The document keeps the picture at its own 8 x 4 pixels, and the item refers to it by index.
    // Scaling to the frame concerns the item's rectangle alone.
    EXPECT_EQ(document->images().at(items[2].image).size(), QSize(8, 4));
    EXPECT_EQ(items[3].kind, ItemKind::Line);
    // The component's frame is 1 mm high, but the drawn line has no height.
    EXPECT_EQ(items[3].rect.height(), 0);
}

} // namespace
} // namespace report
