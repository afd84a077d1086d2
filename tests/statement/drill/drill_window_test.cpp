// The items window of a printed line: opened by a double click in the
// preview, and its list sorted, copied and exported.

#include "statement/drill/drill_window.h"

#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_view.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/testing/recording_dialogs.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "statement/drill/drill_down.h"
#include "tests/sql/sql_test_session.h"
#include "tests/statement/support/test_run.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace statement {
namespace {

// Each test starts from a finished Sintético run with the drill-down installed, and finds a
// printed line by its caption to get the key that opens the items window.
class DrillWindowTest : public ::testing::Test {
protected:
    // Declared before run, so it is built first and destroyed last: the run is released while the
    // session still exists.
    SqlTestSession session;
    std::unique_ptr<RunReports> run;

    void SetUp() override
    {
        Request request = testing::dataMonth(session);
        request.form = static_cast<int>(ReportType::Sintetico);
        run = testing::runRequest(request);
        // A fatal failure here returns before run is dereferenced, and GoogleTest then skips the
        // test body, so the tests use run without checking it.
        ASSERT_TRUE(run);
        installDrillDown(*run);
    }

    // The page counts from 0, as Document::page() does; gotoPage() counts from 1, hence the + 1 at
    // its call.
    struct Placed {
        int page;
        report::DrillArea area;
    };
    // The line captioned `caption` in a generated document.
    static Placed lineCaptioned(const report::Document& document, const QString& caption)
    {
        for (int p = 0; p < document.pageCount(); ++p) {
            const auto page = document.page(p);
            for (const report::DrillArea& area : page->drillAreas) {
                if (area.key.value<DrillLine>().caption == caption)
                    return {p, area};
            }
        }
        // An ASSERT needs a function returning void, so this records a failure and the test goes
        // on with page 0 and an empty area.
        ADD_FAILURE() << "no line " << caption.toStdString();
        return {};
    }
};

TEST_F(DrillWindowTest, DoubleClickOnALineOpensItsItemsAndTheyAgree)
{
    ui::testing::ScriptedModalRunner modal;
    report::ReportViewer viewer;
    viewer.resize(1200, 900);
    viewer.show();
    viewer.setReport(&run->chosen());
    viewer.generate();
    ASSERT_TRUE(viewer.isComplete());
    const Placed total = lineCaptioned(*viewer.document(), QStringLiteral("Total Geral:"));
    viewer.gotoPage(total.page + 1);
    auto& view = static_cast<report::PageView&>(*viewer.pageArea());
    view.bringIntoSight(QRectF(total.area.rect));
    // Taken after the scroll, since the origin moves with it. Page coordinates are scaled, then
    // shifted: a centre of (300, 400) at scale 1.5 with the origin at (20, 10) gives (470, 610) in
    // the viewport.
    const QPoint onScreen = view.pageOrigin() + (QPointF(total.area.rect.center()) * view.scale()).toPoint();

    // A click picks the line, a click beside the page drops it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onScreen);
    EXPECT_GE(viewer.pickedLine(), 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(viewer.pickedLine(), -1);

    // Filled in while the window is open and checked after it has closed. If another kind of
    // window opens, items stays -1 and the checks below fail.
    int items = -1;
    bool agrees = false;
    QString verdict;
    // Queued before the double click, because the window is opened and answered inside that call.
    modal.then([&](QWidget& window) {
        auto* drill = qobject_cast<DrillWindow*>(&window);
        if (drill) {
            // The picture of the documentation, when a folder is named.
            const QString pictures = qEnvironmentVariable("STATEMENT_SCREENSHOTS");
            if (!pictures.isEmpty()) {
                QTest::qWait(50);
                drill->grab().save(pictures + QStringLiteral("/drill_down.png"));
            }
            items = drill->sums().items;
            agrees = drill->reconciles();
            verdict = drill->verdict()->text();
        }
        return 1;
    });
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, onScreen);
    // Exactly one entry, which also shows that the two single clicks above opened no window.
    ASSERT_EQ(modal.shown(), QStringList{"statement::DrillWindow/F_ItensDemonstrativo"});
    EXPECT_GT(items, 1);
    EXPECT_TRUE(agrees);
    EXPECT_EQ(verdict, QStringLiteral("Os itens conferem com a linha impressa."));

    // Enter (the preview's page field) opens the line picked.
    modal.then([](QWidget&) { return 1; });
    // The click beside the page had dropped the pick, so this relies on the double click having
    // picked the line again.
    EXPECT_TRUE(viewer.openPickedLine());
    EXPECT_EQ(modal.count(), 2);
}

TEST_F(DrillWindowTest, ListSortsCopiesInvoiceNumbersAndExports)
{
    const auto document = report::Generator(run->chosen()).generate();
    DrillWindow window(run->snapshot(),
                       lineCaptioned(*document, QStringLiteral("Total Geral:")).area.key.value<DrillLine>());
    db::Query& items = window.items();
    // The selection below needs rows 0 and 1, so the test stops here if the list is too short.
    ASSERT_GT(items.recordCount(), 2);
    QTableView& list = *window.list();

    // Sorted by gross sale, largest first: the values, not their texts.
    const int gross = items.field("VENDA_BRUTA").index();
    core::Decimal largest = items.field("VENDA_BRUTA").value().toDecimal();
    for (items.first(); !items.eof(); items.next()) {
        const core::Decimal value = items.field("VENDA_BRUTA").value().toDecimal();
        // A negative difference means a larger value: 900 - 1200 = -300, so 1200 replaces 900.
        // Compared as texts, "900" would win.
        if ((largest - value).isNegative())
            largest = value;
    }
    // The field's index in the query serves as the column number in the list.
    list.sortByColumn(gross, Qt::DescendingOrder);
    EXPECT_EQ(list.model()->index(0, gross).data().toString(), core::Variant(largest).toString());

    // Ctrl+C copies the invoice numbers of the selected items, each once.
    const int number = items.field("NUMERO_NOTA_FISCAL").index();
    // Selected after the sort, so rows 0 and 1 are those now on top. Select adds to the selection,
    // and Rows widens one cell to its whole row.
    list.selectionModel()->select(list.model()->index(0, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list.selectionModel()->select(list.model()->index(1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Two items of invoice 501 give "501"; items of 501 and 502 give "501" and "502" on separate
    // lines, in list order.
    QStringList expected{list.model()->index(0, number).data().toString()};
    if (list.model()->index(1, number).data().toString() != expected.front())
        expected << list.model()->index(1, number).data().toString();
    // Cleared so that text left from before cannot pass for the copy.
    QApplication::clipboard()->clear();
    window.copyInvoiceNumbers();
    EXPECT_EQ(QApplication::clipboard()->text(), expected.join('\n'));

    // CSV and xlsx through the export operations.
    ui::testing::RecordingDialogs dialogs;
    QTemporaryDir folder;
    window.exportCsv(folder.filePath("itens.csv"));
    QFile csv(folder.filePath("itens.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    EXPECT_TRUE(lines.front().toUpper().startsWith("NUMERO_NOTA_FISCAL;SERIE_NOTA_FISCAL;DATA_FATURAMENTO"));
    // A final line break leaves an empty last piece, which is not counted: 3 items give a header,
    // 3 rows and that piece, so 5 - 1 = 3 + 1.
    EXPECT_EQ(lines.size() - (lines.back().isEmpty() ? 1 : 0), items.recordCount() + 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Relatório exportado com sucesso"));

    dialogs.answer(QMessageBox::No); // not opened afterwards
    window.exportXlsx(folder.filePath("itens.xlsx"));
    QFile xlsx(folder.filePath("itens.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, and those begin with "PK".
    EXPECT_EQ(xlsx.read(2), QByteArray("PK"));
}

} // namespace
} // namespace statement
