/*
 * Generates whole reports from rows held in memory and compares the printed texts, their order and
 * their positions with worked-out results. Three fixtures supply the layouts: grouped sales with
 * sums, a long list with page header and footer, and a band with a subreport and regions below it.
 * A test changes one of them, runs the generator and queries the document. Several tests run with
 * one pass and with two, because event handlers, sums and accumulators must end up with the same
 * result. Positions add up from the 10 mm margin, the 10 mm header and the designed offsets.
 */
#include "platform/report/generator.h"

#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "tests/platform/report/document_queries.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using testing::findText;
using testing::printedTexts;

// Sales by region and city: two group levels, sums restarting at each
// group, a grand total, and the last product of each city in its footer.
struct SalesReport {
    // Declared before the report, which holds a pointer to it: members are destroyed in reverse
    // order, so the rows outlive the report.
    MemoryPipeline rows{{"REGIAO", "CIDADE", "PRODUTO", "VALOR"}};
    Report report{"ppVendas"};

    SalesReport()
    {
        // The rows are already in the order of their groups. The values add up to 38.75 over five
        // rows, an average of 7.75.
        rows.appendRow({"Sul", "Curitiba", "A", 10.0});
        rows.appendRow({"Sul", "Curitiba", "B", 20.0});
        rows.appendRow({"Sul", "Porto Alegre", "C", 5.0});
        rows.appendRow({"Norte", "Belém", "D", 1.5});
        rows.appendRow({"Norte", "Belém", "E", 2.25});
        report.setPipeline(&rows);
        report.pageSetup = PageSetup::a4(PageSetup::Orientation::Portrait, 10);

        // The region is added before the city, which makes it the outer group: its header prints
        // first and its footer last.
        Group& region = report.addGroup("ppGroup1", "REGIAO", "ppGroupHeaderBand1", "ppGroupFooterBand1");
        region.header().setHeightMm(5);
        text<Label>(region.header(), "ppLabel1", 0, "Região:");
        text<DBText>(region.header(), "ppDBText1", 30, "REGIAO");
        region.footer().setHeightMm(5);
        text<Label>(region.footer(), "ppLabel2", 0, "Total Região:");
        // The sum starts again with each region. Without a reset group it would run on, as the
        // grand total in the summary does.
        text<DBCalc>(region.footer(), "ppDBCalc1", 100, "VALOR", DBCalc::Kind::Sum, "#,0.00")
            .setResetGroup(&region);

        Group& city = report.addGroup("ppGroup2", "CIDADE", "ppGroupHeaderBand2", "ppGroupFooterBand2");
        city.header().setHeightMm(5);
        text<DBText>(city.header(), "ppDBText2", 10, "CIDADE");
        city.footer().setHeightMm(5);
        text<Label>(city.footer(), "ppLabel3", 0, "Total Cidade:");
        // A group footer prints with the last row of the group that ended, not with the row that
        // caused the break. Curitiba's footer therefore shows B, although the next row holds C.
        text<DBText>(city.footer(), "ppDBText3", 50, "PRODUTO");
        text<DBCalc>(city.footer(), "ppDBCalc2", 100, "VALOR", DBCalc::Kind::Sum, "#,0.00")
            .setResetGroup(&city);

        Band& detail = report.addDetail("ppDetailBand1", 5);
        text<DBText>(detail, "ppDBText4", 20, "PRODUTO");
        text<DBText>(detail, "ppDBText5", 100, "VALOR", "#,0.00");

        Band& summary = report.addSummary("ppSummaryBand1", 5);
        text<Label>(summary, "ppLabel4", 0, "Total Geral:");
        // These three have no reset group, so they cover all five rows.
        text<DBCalc>(summary, "ppDBCalc3", 100, "VALOR", DBCalc::Kind::Sum, "#,0.00");
        text<DBCalc>(summary, "ppDBCalc4", 140, "VALOR", DBCalc::Kind::Count, "0");
        text<DBCalc>(summary, "ppDBCalc5", 160, "VALOR", DBCalc::Kind::Average, "#,0.00");
    }

    template <class T, class... Args>
    static T& text(Band& band, const QString& name, double left, Args&&... args)
    {
        // Arguments after the position go to the component's constructor behind its name. The
        // frame is the same for all, 30 x 4 mm at the top of the band, so a caller chooses just
        // the left edge.
        T& component = band.add<T>(name, std::forward<Args>(args)...);
        component.setGeometry(left, 0, 30, 4);
        return component;
    }

    std::unique_ptr<Document> generate() { return Generator(report).generate(); }
};

TEST(ReportGenerator, NestedGroupsPrintHeadersFootersSumsAndSummaryInOrder)
{
    SalesReport sales;
    // When Sul ends, the city footer comes first (5,00) and then the region footer with 10 + 20 +
    // 5 = 35,00. Norte starts from zero again and gives 1.5 + 2.25 = 3,75.
    const QStringList expected{"Região:",      "Sul",           "Curitiba", "A",     "10,00",         "B",
                               "20,00",        "Total Cidade:", "B",        "30,00", "Porto Alegre",  "C",
                               "5,00",         "Total Cidade:", "C",        "5,00",  "Total Região:", "35,00",
                               "Região:",      "Norte",         "Belém",    "D",     "1,50",          "E",
                               "2,25",         "Total Cidade:", "E",        "3,75",  "Total Região:", "3,75",
                               "Total Geral:", "38,75",         "5",        "7,75"};
    EXPECT_EQ(printedTexts(*sales.generate()), expected);
}

TEST(ReportGenerator, HiddenGroupHeaderAndFooterStillBreakAndRestartSums)
{
    SalesReport sales;
    // The bands are hidden by the report's own event, which must therefore run before the first
    // group header is laid out.
    sales.report.beforePrint = [](Report& report) {
        Group* region = report.findGroup("ppGroup1");
        region->header().setVisible(false);
        region->footer().setVisible(false);
    };
    // The region's captions, names and totals are gone, while the city groups, their sums and the
    // grand total are the same as with the region visible.
    const QStringList expected{"Curitiba",
                               "A",
                               "10,00",
                               "B",
                               "20,00",
                               "Total Cidade:",
                               "B",
                               "30,00",
                               "Porto Alegre",
                               "C",
                               "5,00",
                               "Total Cidade:",
                               "C",
                               "5,00",
                               "Belém",
                               "D",
                               "1,50",
                               "E",
                               "2,25",
                               "Total Cidade:",
                               "E",
                               "3,75",
                               "Total Geral:",
                               "38,75",
                               "5",
                               "7,75"};
    EXPECT_EQ(printedTexts(*sales.generate()), expected);
}

// Gathers the products of the rows it sees.
class ProductList : public Accumulator {
public:
    // Without clearing here, a list tied to a group would carry products over from the group
    // before it.
    void reset() override { products.clear(); }
    // Called with the pipeline standing on the row to gather, so the current value is what gets
    // appended.
    void accumulate(const DataPipeline& pipeline) override
    {
        products << pipeline.value(pipeline.fieldIndex("PRODUTO")).toString();
    }
    QStringList products;
};

TEST(ReportGenerator, AccumulatorsRestartWithTheirGroupAndComputedCellsPrintWhatTheyGathered)
{
    SalesReport sales;
    // With two passes the rows are read twice, so an accumulator that was not reset between them
    // would hold every product twice.
    sales.report.twoPass = true;
    Group* city = sales.report.findGroup("ppGroup2");
    // Tied to the city, this one restarts at each city. The one below is given no group and
    // gathers over the whole report.
    auto& perCity = sales.report.addAccumulator<ProductList>(city);
    auto& everything = sales.report.addAccumulator<ProductList>(nullptr);
    // The cell captures the accumulator by reference and reads it when it prints, so it shows what
    // has been gathered by then and not what was there when it was created.
    SalesReport::text<Computed>(city->footer(), "ppCidadeProdutos", 140,
                                [&perCity] { return core::Variant(perCity.products.join('+')); });
    SalesReport::text<Computed>(*sales.report.summary(), "ppTodos", 120,
                                [&everything] { return core::Variant(everything.products.join('+')); });
    // Rows are gathered whether or not their band prints.
    sales.report.detail()->printWhen = [&sales] {
        // Row B prints no detail line, yet B must still appear in the gathered lists.
        return sales.rows.value(sales.rows.fieldIndex("PRODUTO")).toString() != "B";
    };

    const auto document = sales.generate();
    // Porto Alegre's cell reads just C, the same text as its product line, so counting it would
    // prove nothing. The two cities with two products are the ones checked.
    EXPECT_EQ(findText(*document, "A+B").size(), 1u);
    EXPECT_EQ(findText(*document, "D+E").size(), 1u);
    // Restarted by the second pass too: not A+B+...+A+B+...
    EXPECT_EQ(findText(*document, "A+B+C+D+E").size(), 1u);
    // 20,00 is the value of the suppressed row B. The other detail of that city still prints, as
    // the next check shows.
    EXPECT_EQ(findText(*document, "20,00").size(), 0u);
    EXPECT_EQ(findText(*document, "10,00").size(), 1u);
}

TEST(ReportGenerator, EventsFireInBothPassesAndVariablesKeepTheirValues)
{
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        SalesReport sales;
        sales.report.twoPass = twoPass;
        // Added last to the summary of a report without a page footer, so its text is the last one
        // printed.
        auto& variable = SalesReport::text<Variable>(*sales.report.summary(), "vTotal", 180,
                                                     Variable::Type::Currency, "#,0.0000");
        int reportEvents = 0;
        int detailEvents = 0;
        int summaryEvents = 0;
        sales.report.beforePrint = [&](Report&) { ++reportEvents; };
        sales.report.detail()->beforePrint = [&](Band&) { ++detailEvents; };
        // Computes only the first time, as the module's handlers do.
        sales.report.summary()->beforePrint = [&](Band&) {
            // The counter is raised after the comparison, so the value is set on the first call
            // alone. In the two-pass run the printed pass relies on the value left by the first
            // pass.
            if (summaryEvents++ == 0)
                variable.setValue(1.23456);
        };
        const auto document = sales.generate();
        // The report's own event fires once however many passes there are, unlike the band events
        // counted below.
        EXPECT_EQ(reportEvents, 1);
        // Five rows give five detail events per pass.
        EXPECT_EQ(detailEvents, twoPass ? 10 : 5);
        EXPECT_EQ(summaryEvents, twoPass ? 2 : 1);
        // The currency type rounds 1.23456 to four decimals, 1.2346, and the mask prints it with a
        // decimal comma.
        EXPECT_EQ(printedTexts(*document).last(), "1,2346");
    }
}

TEST(ReportGenerator, GroupOutlineHasANodePerPageAndPerGroupInstance)
{
    SalesReport sales;
    sales.report.outline = true;
    const auto document = sales.generate();
    QStringList nodes;
    for (const OutlineNode& node : document->outline())
        nodes << QStringLiteral("%1:%2").arg(node.level).arg(node.text);
    // Level 0 is the page, 1 the region and 2 the city. The nodes come in print order, with each
    // city directly under its region.
    EXPECT_EQ(nodes,
              (QStringList{"0:Página 1", "1:Sul", "2:Curitiba", "2:Porto Alegre", "1:Norte", "2:Belém"}));
}

// Many rows under a page header and a footer with "Página n de m".
struct PagedReport {
    // Precedes the report for the same reason as in the sales fixture: the report points to it.
    MemoryPipeline rows{{"N"}};
    Report report{"ppPaginas"};

    explicit PagedReport(int count)
    {
        // Rows are numbered from 1, so the number printed on a line is also its position in the
        // list.
        for (int i = 1; i <= count; ++i)
            rows.appendRow({i});
        report.setPipeline(&rows);
        report.pageSetup = PageSetup::a4(PageSetup::Orientation::Portrait, 10);
        Band& header = report.addPageHeader("ppHeaderBand1", 10);
        header.add<Label>("ppLabel1", "Cabeçalho").setGeometry(0, 0, 50, 5);
        Band& detail = report.addDetail("ppDetailBand1", 5);
        detail.add<DBText>("ppDBText1", "N").setGeometry(0, 0, 20, 4);
        Band& footer = report.addPageFooter("ppFooterBand1", 10);
        // Needs the total number of pages on every page, the first included, before that total is
        // known from laying out the rows.
        footer.add<SystemVariable>("ppSystemVariable1", SystemVariable::Kind::PageNofM)
            .setGeometry(0, 0, 50, 5);
    }
};

// 51 rows of 5 mm take 255 of the 257 mm. The 120 rows therefore split into 1 to 51, 52 to 102 and
// 103 to 120, which makes three pages.
TEST(ReportGenerator, PageHeaderRepeatsAndTheLastPageKnowsThePageCount)
{
    // 297 mm - 2 x 10 mm margins - header and footer leave 257 mm: 51 rows.
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        PagedReport paged(120);
        paged.report.twoPass = twoPass;
        const auto document = Generator(paged.report).generate();
        ASSERT_EQ(document->pageCount(), 3);
        EXPECT_EQ(findText(*document, "Cabeçalho").size(), 3u);
        // The total must be right on the first page in the one-pass run too.
        EXPECT_EQ(printedTexts(*document, 0).last(), "Página 1 de 3");
        EXPECT_EQ(printedTexts(*document, 2).last(), "Página 3 de 3");
        // Index 0 is the page header's label, so index 1 is the first row of the second page.
        EXPECT_EQ(printedTexts(*document, 1).at(1), "52");
        // The first row of a page stands right below the page header.
        EXPECT_EQ(findText(*document, "52").at(0).rect.top(), fromMm(20));
    }
}

TEST(ReportGenerator, BandThatDoesNotFitMovesWholeToTheNextPage)
{
    // The summary is 20 mm high and cannot fit in what is left. Its first label is 5 mm high and
    // would fit alone, so finding it on page 1, the second page, shows that the band was not
    // split.
    PagedReport paged(50); // 250 mm of rows, 7 mm left on the page
    Band& summary = paged.report.addSummary("ppSummaryBand1", 20);
    summary.add<Label>("ppLabel2", "Linha 1").setGeometry(0, 0, 50, 5);
    summary.add<Label>("ppLabel3", "Linha 2").setGeometry(0, 15, 50, 5);
    const auto document = Generator(paged.report).generate();
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_EQ(findText(*document, "Linha 1").at(0).page, 1);
    EXPECT_EQ(findText(*document, "Linha 2").at(0).page, 1);
    EXPECT_EQ(findText(*document, "Linha 1").at(0).rect.top(), fromMm(20));
}

TEST(ReportGenerator, ClosingPageFollowsOnAPageOfItsOwnWithoutTheHiddenHeaderParts)
{
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass ? "two passes" : "one pass");
        // Ten rows take 50 of 257 mm, so the 40 mm closing band would fit below them. It must
        // start a new page regardless.
        PagedReport paged(10); // one page of rows, most of it empty
        paged.report.twoPass = twoPass;
        Label& subtitle = paged.report.pageHeader()->add<Label>("ppLabel9", "Colunas");
        subtitle.setGeometry(60, 0, 50, 5);
        // The list holds a pointer to a component that the header band owns. The rest of the
        // header still prints on the closing page.
        paged.report.hiddenOnClosingPage.push_back(&subtitle);
        Band& closing = paged.report.addClosingPage("ppFecho", 40);
        closing.add<Label>("ppLabel2", "Gráficos").setGeometry(0, 0, 50, 5);
        const auto document = Generator(paged.report).generate();
        ASSERT_EQ(document->pageCount(), 2);
        EXPECT_EQ(findText(*document, "Gráficos").at(0).page, 1);
        // The header keeps its full 10 mm although one of its parts is left out, so the closing
        // band starts at the usual 20 mm.
        EXPECT_EQ(findText(*document, "Gráficos").at(0).rect.top(), fromMm(20));
        EXPECT_EQ(findText(*document, "Cabeçalho").size(), 2u);
        // The header's part left out on the closing page alone, in every pass.
        ASSERT_EQ(findText(*document, "Colunas").size(), 1u);
        EXPECT_EQ(findText(*document, "Colunas").at(0).page, 0);
        // The closing page counts in the total and carries the page footer.
        EXPECT_EQ(printedTexts(*document, 1).last(), "Página 2 de 2");

        // Hidden: no page.
        closing.setVisible(false);
        // The same report is generated a second time, which must work without rebuilding it.
        EXPECT_EQ(Generator(paged.report).generate()->pageCount(), 1);
    }
}

TEST(ReportGenerator, ReportWithoutRowsPrintsOnePageWithItsFurniture)
{
    PagedReport paged(0);
    paged.report.twoPass = true;
    const auto document = Generator(paged.report).generate();
    ASSERT_EQ(document->pageCount(), 1);
    // Header and footer print and the detail band does not, and the page total is 1 and not 0.
    EXPECT_EQ(printedTexts(*document), (QStringList{"Cabeçalho", "Página 1 de 1"}));
}

TEST(ReportGenerator, ProgressIsReportedAndGenerationCanBeCancelled)
{
    // At 51 rows to a page this makes 40 pages, so plenty of work remains when the handler cancels
    // at page 2.
    PagedReport paged(2000);
    Generator generator(paged.report);
    int calls = 0;
    generator.setProgressHandler([&](const Progress& progress) {
        ++calls;
        // Cancelling happens from inside the handler, while generate() is running. The call then
        // ends with an exception and returns no partial document.
        if (progress.page >= 2)
            generator.cancel();
    });
    EXPECT_THROW(generator.generate(), Cancelled);
    EXPECT_GT(calls, 1);
}

// A band with a subreport and, below it, a region with a total row; with
// an optional line, a region between the two, where the total row is
// designed, that prints while optionalPrints holds.
struct SubReportBand {
    // Both pipelines come before the report, whose layout and subreport point to them.
    MemoryPipeline master{{"ID"}};
    MemoryPipeline returns{{"PRODUTO"}};
    Report report{"ppResultado"};
    SubReport* sub = nullptr;
    bool optionalPrints = false;

    explicit SubReportBand(int returnRows, bool optionalLine = false)
    {
        // One master row makes the band print once.
        master.appendRow({1});
        for (int i = 1; i <= returnRows; ++i)
            returns.appendRow({QStringLiteral("Dev %1").arg(i)});
        report.setPipeline(&master);
        report.pageSetup = PageSetup::a4(PageSetup::Orientation::Portrait, 10);
        report.addPageHeader("ppHeaderBand1", 10)
            .add<Label>("ppLabel9", "Cabeçalho")
            .setGeometry(0, 0, 50, 5);

        // Added as the detail band of the main report, so it prints for each master row. Its
        // designed layout is the label at 0, the subreport from 5 to 10 mm and the total row from
        // 12 mm.
        Band& footer = report.addDetail("ppGroupFooterBand2", 20);
        footer.add<Label>("ppLabel1", "Total Data:").setGeometry(0, 0, 40, 4);
        sub = &footer.add<SubReport>("ppSubReportDevolucao");
        sub->setGeometry(0, 5, 200, 5);
        // The subreport's layout has a pipeline of its own, so it runs through all its rows while
        // the master stands on one.
        sub->layout().setPipeline(&returns);
        sub->layout()
            .addTitle("ppTitleBand1", 5)
            .add<Label>("ppLabel2", "Devoluções / Bonificações")
            .setGeometry(0, 0, 60, 4);
        sub->layout()
            .addDetail("ppDetailBand2", 4)
            .add<DBText>("ppDBText1", "PRODUTO")
            .setGeometry(10, 0, 40, 4);
        if (optionalLine) {
            auto& optional = footer.add<Region>("ppRegionCusto");
            // Designed at the same 12 mm as the total row, so the two share one place. When this
            // region prints, the total row has to move below it.
            optional.setGeometry(0, 12, 200, 4);
            optional.add<Label>("ppLabelCusto", "Custo das Bonificações:").setGeometry(0, 0, 40, 4);
            // The condition captures this and reads the flag at print time. A test may set
            // optionalPrints after construction, but a copied or moved fixture would still ask the
            // original object.
            optional.printWhen = [this] { return optionalPrints; };
        }
        auto& region = footer.add<Region>("ppRegion1");
        region.setGeometry(0, 12, 200, 5);
        region.add<Label>("ppLabel3", "Total Líquido:").setGeometry(0, 0, 40, 4);
    }
};

TEST(ReportGenerator, RegionMovesAsFarAsTheSubreportAboveItGrowsOrShrinks)
{
    struct Case {
        int rows;
        double regionTopMm; // from the top of the band
    };
    // The subreport is designed 5 mm high: its title (5 mm) and rows (4 mm
    // each) move the region down by what they add to it.
    for (const Case& c : {Case{0, 12}, Case{1, 16}, Case{10, 52}}) {
        // With no rows the title alone fills the designed 5 mm, so the region stays at 12. One row
        // gives 12 + (5 + 4 - 5) = 16, and ten give 12 + (5 + 40 - 5) = 52.
        SCOPED_TRACE(c.rows);
        SubReportBand band(c.rows);
        const auto document = Generator(band.report).generate();
        const auto total = findText(*document, "Total Líquido:");
        ASSERT_EQ(total.size(), 1u);
        // The 20 is the top of the band: 10 mm of margin and 10 mm of page header.
        EXPECT_EQ(total[0].rect.top(), fromMm(20 + c.regionTopMm));
        EXPECT_EQ(findText(*document, "Dev 1").size(), c.rows > 0 ? 1u : 0u);
    }
}

TEST(ReportGenerator, DrillKeysMarkTheLinesTheyLeadFromWithoutChangingThePage)
{
    SubReportBand plain(2);
    SubReportBand keyed(2);
    // Two passes make the count of key calls meaningful: asking in both would double it.
    keyed.report.twoPass = true;
    int asked = 0;
    // Builds a key function that counts its calls. The value is captured by copy because the
    // returned function outlives the call that made it, while the counter is shared by reference.
    const auto key = [&asked](QString value) {
        return [&asked, value] {
            ++asked;
            return QVariant(value);
        };
    };
    Band& footer = *keyed.report.detail();
    for (const auto& component : footer.components()) {
        if (component->name() == "ppLabel1")
            component->drillKey = key("total");
        if (component->name() == "ppRegion1")
            component->drillKey = key("liquido");
    }
    // Reads the subreport's current row when asked, so one function on the detail band yields a
    // different key for each line.
    keyed.sub->layout().detail()->drillKey = [&asked, &rows = keyed.returns] {
        ++asked;
        return QVariant(rows.value(rows.fieldIndex("PRODUTO")).toString());
    };
    const auto document = Generator(keyed.report).generate();

    // Asked once per line laid out, in the layout pass alone.
    EXPECT_EQ(asked, 4);
    // The same page as without keys.
    const auto unmarked = Generator(plain.report).generate();
    const auto page = document->page(0);
    const auto unmarkedPage = unmarked->page(0);
    ASSERT_EQ(page->items.size(), unmarkedPage->items.size());
    for (std::size_t i = 0; i < unmarkedPage->items.size(); ++i) {
        EXPECT_EQ(page->items[i].rect, unmarkedPage->items[i].rect);
        EXPECT_EQ(page->items[i].text, unmarkedPage->items[i].text);
    }
    // Each key over its line, across the body; a point finds its line.
    const std::vector<DrillArea>& areas = page->drillAreas;
    ASSERT_EQ(areas.size(), 4u);
    // The page body is 210 - 2 x 10 = 190 mm wide and starts at the left margin. Only the left
    // edge and the width are used below, so the vertical values are left at zero.
    const QRect body(fromMm(10), 0, fromMm(190), 0);
    for (const auto& [text, value] :
         std::vector<std::pair<QString, QString>>{{"Total Data:", "total"},
                                                  {"Dev 1", "Dev 1"},
                                                  {"Dev 2", "Dev 2"},
                                                  {"Total Líquido:", "liquido"}}) {
        SCOPED_TRACE(text.toStdString());
        const QRect printed = findText(*document, text).at(0).rect;
        // 150 mm lies well to the right of the printed text, whose frames end by 60 mm, so a hit
        // shows that the area runs across the whole body.
        const int index = document->drillAreaAt(0, QPoint(fromMm(150), printed.center().y()));
        // Must stop here on failure, because -1 would turn into a huge index in the cast below.
        ASSERT_GE(index, 0);
        const DrillArea& area = areas[static_cast<std::size_t>(index)];
        EXPECT_EQ(area.key.toString(), value);
        EXPECT_EQ(area.rect.left(), body.left());
        EXPECT_EQ(area.rect.width(), body.width());
        EXPECT_LE(area.rect.top(), printed.top());
        EXPECT_GE(area.rect.bottom(), printed.bottom());
    }
    EXPECT_EQ(document->drillAreaAt(0, QPoint(fromMm(150), fromMm(5))), -1); // the page header
}

TEST(ReportGenerator, EmptySubreportCanPrintNothingAndTheRegionMovesUp)
{
    // With no rows and printing when empty turned off, even the subreport's title disappears. By
    // default the title prints alone, as the zero-row case of the region test shows.
    SubReportBand band(0);
    band.sub->printWhenEmpty = false;
    auto document = Generator(band.report).generate();
    EXPECT_TRUE(findText(*document, "Devoluções / Bonificações").empty());
    // The subreport's designed 5 mm are given back.
    EXPECT_EQ(findText(*document, "Total Líquido:").at(0).rect.top(), fromMm(20 + 7));

    // The same report is generated again with a row, so the room given back before must not
    // linger: 12 + (5 + 4 - 5) = 16 mm.
    band.returns.appendRow({QStringLiteral("Dev 1")});
    document = Generator(band.report).generate();
    EXPECT_EQ(findText(*document, "Devoluções / Bonificações").size(), 1u);
    EXPECT_EQ(findText(*document, "Total Líquido:").at(0).rect.top(), fromMm(20 + 16));

    // What the subreport gathered last time is gone when it prints nothing.
    auto& gathered = band.sub->layout().addAccumulator<ProductList>(nullptr);
    // Run for its effect on the accumulator. The document itself is not needed.
    Generator(band.report).generate();
    EXPECT_EQ(gathered.products, QStringList{"Dev 1"});
    band.returns.clear();
    Generator(band.report).generate();
    // The list must be cleared even when the subreport has nothing to print and no row reaches the
    // accumulator.
    EXPECT_TRUE(gathered.products.isEmpty());
}

TEST(ReportGenerator, AnOptionalRegionTakesRoomOnlyWhenItPrints)
{
    // The optional line takes its 4 mm only when it prints, wherever the
    // subreport above leaves it.
    for (const bool prints : {false, true}) {
        for (const int rows : {0, 2}) {
            SCOPED_TRACE(::testing::Message() << "prints " << prints << ", rows " << rows);
            SubReportBand band(rows, true);
            band.optionalPrints = prints;
            const auto document = Generator(band.report).generate();
            // Margin and header (20), the designed place (12), then the subreport's growth: title
            // and rows less the designed 5 mm. Two rows give 20 + 12 + 8 = 40 mm.
            const double top = 20 + 12 + (rows == 0 ? 0 : 5 + 4 * rows - 5);
            const auto cost = findText(*document, "Custo das Bonificações:");
            // Guards the access to the first element below.
            ASSERT_EQ(cost.size(), prints ? 1u : 0u);
            if (prints) {
                EXPECT_EQ(cost[0].rect.top(), fromMm(top));
            }
            // With two rows the total stands at 44 mm when the optional line prints and at 40 mm
            // when it does not.
            EXPECT_EQ(findText(*document, "Total Líquido:").at(0).rect.top(), fromMm(top + (prints ? 4 : 0)));
        }
    }
}

TEST(ReportGenerator, SubreportRowsContinueAcrossPageBreaksUnderThePageHeader)
{
    // 150 rows of 4 mm are 600 mm, against 297 - 20 - 10 = 267 mm of body on a page, so at least
    // three pages are needed.
    SubReportBand band(150);
    const auto document = Generator(band.report).generate();
    ASSERT_GE(document->pageCount(), 3);
    QStringList rows;
    for (const QString& text : printedTexts(*document)) {
        if (text.startsWith("Dev "))
            rows << text;
    }
    // Together with the numbered comparison below, this catches a row lost, repeated or out of
    // order at a page break.
    ASSERT_EQ(rows.size(), 150);
    for (int i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i], QStringLiteral("Dev %1").arg(i + 1));
    EXPECT_EQ(findText(*document, "Cabeçalho").size(), static_cast<std::size_t>(document->pageCount()));
    // On the second page the rows go on right below the page header.
    const QStringList second = printedTexts(*document, 1);
    ASSERT_GE(second.size(), 2);
    EXPECT_EQ(second[0], "Cabeçalho");
    // The subreport's title is not repeated: the second text on the page is already a row, right
    // under the header.
    EXPECT_EQ(findText(*document, second[1]).at(0).rect.top(), fromMm(20));
    // The region below the subreport follows its last row, so it ends up on the last page.
    EXPECT_EQ(findText(*document, "Total Líquido:").at(0).page, document->pageCount() - 1);
}

TEST(ReportGenerator, ComponentsBesideASubreportPrintWithItsFirstRow)
{
    SubReportBand band(3);
    // Designed 1 mm lower than the subreport (6 against 5 mm) and far enough to the right not to
    // overlap its texts.
    band.report.detail()->add<Label>("ppLabel8", "Ao lado").setGeometry(150, 6, 30, 4);
    const auto document = Generator(band.report).generate();
    const QRect title = findText(*document, "Devoluções / Bonificações").at(0).rect;
    const QRect beside = findText(*document, "Ao lado").at(0).rect;
    // The label keeps its designed distance to the subreport's top and is not pushed down as the
    // regions below are.
    EXPECT_EQ(beside.top(), title.top() + fromMm(1));
    EXPECT_EQ(beside.left(), fromMm(10 + 150));
}

TEST(ReportGenerator, SubreportRestartsFromItsFirstRowAndItsSumsAtEachPrint)
{
    SubReportBand band(3);
    // A second master row prints the band, and the subreport in it, a second time.
    band.master.appendRow({2});
    band.sub->layout()
        .addSummary("ppSummaryBand2", 4)
        .add<DBCalc>("ppDBCalc1", "PRODUTO", DBCalc::Kind::Count, "0")
        .setGeometry(0, 0, 20, 4);
    const auto document = Generator(band.report).generate();
    EXPECT_EQ(findText(*document, "Dev 1").size(), 2u);
    // The count is 3 at both prints. A count that ran on would show 6 the second time, and a
    // pipeline left at its end would print no rows.
    EXPECT_EQ(findText(*document, "3").size(), 2u);
}

TEST(ReportGenerator, WordWrappedFieldStretchesItsBandAndPushesTheNextRowDown)
{
    MemoryPipeline rows({"DESCRICAO"});
    rows.appendRow({"uma descrição de produto bastante longa que não cabe numa linha só"});
    rows.appendRow({"curta"});
    Report report("ppMemo");
    report.setPipeline(&rows);
    // The band is 5 mm high and its field 4 mm, which leaves 1 mm below the text. That gap must
    // survive the stretching.
    Band& detail = report.addDetail("ppDetailBand1", 5);
    auto& text = detail.add<DBText>("ppDBText1", "DESCRICAO");
    text.setGeometry(0, 0, 25, 4);
    text.setWordWrap(true);
    text.setAutoHeight(true);
    const auto document = Generator(report).generate();
    // There is no header or title, so the first item on the page is the first row's text.
    const QRect first = document->page(0)->items[0].rect;
    const QRect second = findText(*document, "curta").at(0).rect;
    // More than two 4 mm lines high, so the text has wrapped and the field has grown with it.
    EXPECT_GT(first.height(), fromMm(8));
    // The next row starts after the stretched text plus the 1 mm left below it in the design.
    EXPECT_EQ(second.top(), first.top() + first.height() + fromMm(1));
}

TEST(ReportGenerator, FieldsCanReadAnotherPipelineOpenedByAnEvent)
{
    SalesReport sales;
    MemoryPipeline totals({"TOTAL_L"});
    auto& total = SalesReport::text<DBText>(*sales.report.summary(), "ppDBText9", 180, "TOTAL_L", "#,0.000");
    // The field now reads from this pipeline, while the rest of the summary stays with the
    // report's own.
    total.setPipeline(&totals);
    // The rows are loaded just before the band prints. Clearing first keeps a repeated event from
    // adding a second row, and first() puts the pipeline on the row the field will read.
    sales.report.summary()->beforePrint = [&](Band&) {
        totals.clear();
        totals.appendRow({1234.5678});
        totals.first();
    };
    // 1234.5678 is rounded to the three decimals of the mask and printed with a dot for thousands
    // and a comma for decimals.
    EXPECT_EQ(printedTexts(*sales.generate()).last(), "1.234,568");
}

TEST(ReportComponents, VariablesRoundToTheirType)
{
    struct Case {
        Variable::Type type;
        double in;
        double out;
    };
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Currency keeps four
    // decimals, which takes 1.23455 to 1.2346 and -0.00004 to zero. Float keeps the value as
    // given.
    for (const Case& c :
         {Case{Variable::Type::Integer, 2.5, 3}, Case{Variable::Type::Integer, -2.5, -3},
          Case{Variable::Type::Currency, 1.23455, 1.2346}, Case{Variable::Type::Currency, -0.00004, 0},
          Case{Variable::Type::Float, 1.23456789, 1.23456789}}) {
        Variable variable("v", c.type);
        variable.setValue(c.in);
        EXPECT_DOUBLE_EQ(variable.value(), c.out) << c.in;
    }
    Variable currency("vVendaLiquida", Variable::Type::Currency, "#,0.0000");
    // The scaled form counts ten-thousandths, so -12345678 stands for -1234.5678. Reading it back
    // as a currency must give the same scaled number.
    currency.setValue(core::Currency::fromScaled(-12345678));
    EXPECT_DOUBLE_EQ(currency.value(), -1234.5678);
    EXPECT_EQ(currency.currency(), core::Currency::fromScaled(-12345678));
}

TEST(ReportComponents, ComponentsBandsAndGroupsAreFoundByName)
{
    SubReportBand band(1);
    EXPECT_NE(band.report.find<Label>("ppLabel3"), nullptr);   // inside the region
    EXPECT_NE(band.report.find<DBText>("ppDBText1"), nullptr); // inside the subreport
    // The name exists but belongs to a label, so asking for another type gives null and not a
    // wrongly typed pointer.
    EXPECT_EQ(band.report.find<DBText>("ppLabel3"), nullptr);
    // This band belongs to the subreport's layout, so the search for bands goes into subreports as
    // well.
    EXPECT_NE(band.report.findBand("ppDetailBand2"), nullptr);
    EXPECT_EQ(band.report.findGroup("ppGroup9"), nullptr);
}

} // namespace
} // namespace report
