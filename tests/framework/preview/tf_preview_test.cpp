// The preview window offscreen: generation once per showing, the page
// field's keys on the viewer's scroll box, zoom choices, shortcuts, Escape,
// and errors of the report reaching the error handler with the window open;
// and what it adds: pages shown as they are placed with Cancel, the find
// bar, zoom by keys and wheel, and a readable page in the window it opens in.

#include "framework/preview/tf_preview.h"

#include "framework/numedit/num_edit.h"
#include "framework/preview/find_bar.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/testing/scripted_modal_runner.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// A four-page report that counts its generations.
struct CountedReport {
    report::MemoryPipeline rows{{"N"}};
    report::Report report{"ppTeste"};
    int generations = 0;

    explicit CountedReport(int count = 200)
    {
        for (int i = 1; i <= count; ++i)
            rows.appendRow({i});
        report.setPipeline(&rows);
        report.addDetail("ppDetailBand1", 5).add<report::DBText>("ppDBText1", "N").setGeometry(0, 0, 20, 4);
        report.beforePrint = [this](report::Report&) { ++generations; };
    }
};

// The window shown and active, its page field focused (which generates).
struct ShownPreview {
    CountedReport counted;
    TF_Preview preview;

    ShownPreview()
    {
        preview.ppViewer1->setReport(&counted.report);
        preview.resize(900, 700);
        preview.show();
        preview.activateWindow();
        active = QTest::qWaitForWindowActive(&preview);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(preview.NumEdit1, static_cast<Qt::Key>(key), modifiers);
    }
    int position() const { return preview.ppViewer1->verticalScrollBar()->value(); }
    int bottom() const { return preview.ppViewer1->scrollBottom(); }
    int increment() const { return preview.ppViewer1->verticalScrollBar()->singleStep(); }
    int page() const { return preview.ppViewer1->absolutePageNo(); }

    bool active = false;
};

TEST(TF_Preview, GeneratesOnceAtTheFirstFocusOfThePageField)
{
    ShownPreview shown;
    ASSERT_TRUE(shown.active);
    EXPECT_TRUE(shown.preview.NumEdit1->hasFocus());
    EXPECT_TRUE(shown.preview.executed());
    EXPECT_EQ(shown.counted.generations, 1);
    EXPECT_EQ(shown.preview.ppViewer1->pageCount(), 4);
    EXPECT_EQ(shown.preview.L_Status->text(), "Página 1 de 4");
    EXPECT_EQ(shown.preview.NumEdit1->value(), 1);

    shown.preview.AdrockComboBox1->setFocus();
    shown.preview.NumEdit1->setFocus();
    EXPECT_EQ(shown.counted.generations, 1);
}

TEST(TF_Preview, ExecuteShowsModallyAndEachShowingGeneratesAgain)
{
    CountedReport counted;
    TF_Preview preview;
    ui::testing::ScriptedModalRunner runner;
    auto look = [&](QWidget& window) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(window.windowTitle(), "Visualização");
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), "Largura da Página");
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        return 0;
    };
    runner.then(look);
    runner.then(look);
    preview.Execute(counted.report);
    preview.Execute(counted.report);
    EXPECT_EQ(runner.count(), 2);
    EXPECT_EQ(counted.generations, 2);
}

TEST(TF_Preview, PageFieldKeysScrollWithinThePageAndTurnPagesAtItsEdges)
{
    ShownPreview shown;
    ASSERT_TRUE(shown.active);
    ASSERT_GT(shown.bottom(), 10 * shown.increment()); // page width: taller than the view

    shown.key(Qt::Key_Down);
    EXPECT_EQ(shown.position(), shown.increment());
    shown.key(Qt::Key_Up);
    EXPECT_EQ(shown.position(), 0);
    shown.key(Qt::Key_PageDown);
    EXPECT_EQ(shown.position(), 10 * shown.increment());
    EXPECT_EQ(shown.page(), 1);
    shown.key(Qt::Key_End);
    EXPECT_EQ(shown.position(), shown.bottom());
    shown.key(Qt::Key_PageDown); // at the bottom: top of the next page
    EXPECT_EQ(shown.page(), 2);
    EXPECT_EQ(shown.position(), 0);
    EXPECT_EQ(shown.preview.NumEdit1->value(), 2);
    shown.key(Qt::Key_PageUp); // at the top: bottom of the previous page
    EXPECT_EQ(shown.page(), 1);
    EXPECT_EQ(shown.position(), shown.bottom());
    shown.key(Qt::Key_PageUp);
    EXPECT_EQ(shown.position(), shown.bottom() - 10 * shown.increment());

    shown.key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(shown.page(), 4);
    shown.key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(shown.page(), 1);
    shown.key(Qt::Key_End);
    shown.preview.ppViewer1->gotoPage(3);
    shown.key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone: scrolls only
    EXPECT_EQ(shown.page(), 3);
    EXPECT_EQ(shown.position(), 0);
    shown.key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(shown.page(), 3);
    EXPECT_EQ(shown.position(), shown.bottom());

    shown.preview.NumEdit1->selectAll();
    QTest::keyClicks(shown.preview.NumEdit1, "2");
    shown.key(Qt::Key_Return);
    EXPECT_EQ(shown.page(), 2);
    shown.preview.NumEdit1->selectAll();
    QTest::keyClicks(shown.preview.NumEdit1, "99"); // outside the report: the viewer goes to the last page
    shown.key(Qt::Key_Enter);
    EXPECT_EQ(shown.page(), 4);
}

TEST(TF_Preview, ZoomChoicesSetTheViewerAndReturnTheFocusToThePageField)
{
    ShownPreview shown;
    ASSERT_TRUE(shown.active);
    auto choose = [&](const QString& text) {
        shown.preview.AdrockComboBox1->setFocus();
        shown.preview.AdrockComboBox1->setCurrentText(text);
        EXPECT_TRUE(shown.preview.NumEdit1->hasFocus()) << text.toStdString();
        return shown.preview.ppViewer1->pixelsPerMm();
    };
    const double normal = choose("Tamanho Normal");
    EXPECT_EQ(choose("100%"), normal);
    EXPECT_DOUBLE_EQ(choose("50%"), normal / 2);
    EXPECT_DOUBLE_EQ(choose("150%"), normal * 1.5);
    const double whole = choose("Página Inteira");
    EXPECT_LT(whole, choose("Largura da Página"));
    EXPECT_EQ(shown.preview.ppViewer1->zoomSetting(), report::ReportViewer::ZoomSetting::PageWidth);
}

TEST(TF_Preview, MenuShortcutsWorkAnywhereInTheWindow)
{
    ShownPreview shown;
    ASSERT_TRUE(shown.active);
    QTest::keyClick(&shown.preview, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(shown.preview.AdrockComboBox1->hasFocus());
    QTest::keyClick(shown.preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(shown.preview.NumEdit1->hasFocus());
    QTest::keyClick(shown.preview.AdrockComboBox1, Qt::Key_Escape);
    EXPECT_FALSE(shown.preview.isVisible());
}

TEST(TF_Preview, ErrorsWhileGeneratingReachTheErrorHandlerAndTheWindowStaysOpen)
{
    QStringList errors;
    ui::setErrorHandler([&](const std::exception& error) { errors << QString::fromUtf8(error.what()); });
    CountedReport counted;
    counted.report.detail()->beforePrint = [](report::Band&) { throw std::runtime_error("ORA-00942"); };
    TF_Preview preview;
    preview.ppViewer1->setReport(&counted.report);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    ui::setErrorHandler({});
    EXPECT_EQ(errors, QStringList{"ORA-00942"});
    EXPECT_TRUE(preview.isVisible());
    EXPECT_FALSE(preview.executed());
}

TEST(TF_Preview, FindBarHighlightsCountsAndGoesAcrossPages)
{
    ShownPreview shown; // rows 1 to 200, 56 to a page
    ASSERT_TRUE(shown.active);
    TF_Preview& preview = shown.preview;
    FindBar& bar = *preview.findBar;
    EXPECT_FALSE(bar.isVisible());
    QTest::keyClick(preview.NumEdit1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar.isVisible());
    ASSERT_TRUE(bar.textField()->hasFocus());

    // "17": 17, 117 and 170 to 179, one after the other from the page shown.
    QTest::keyClicks(bar.textField(), "17");
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* count;
        int page;
    };
    const Step steps[] = {
        {0, {}, "1 de 12", 1},
        {Qt::Key_Return, {}, "2 de 12", 3},
        {Qt::Key_F3, {}, "3 de 12", 4},
        {Qt::Key_F3, Qt::ShiftModifier, "2 de 12", 3},
        {Qt::Key_Return, Qt::ShiftModifier, "1 de 12", 1},
        {Qt::Key_F3, Qt::ShiftModifier, "12 de 12", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        if (step.key != 0)
            QTest::keyClick(bar.textField(), static_cast<Qt::Key>(step.key), step.modifiers);
        EXPECT_EQ(bar.countLabel()->text(), step.count);
        EXPECT_EQ(shown.page(), step.page);
        EXPECT_EQ(preview.NumEdit1->value(), step.page);
    }
    // Pages with matches are marked in the thumbnails.
    const QAbstractItemModel* thumbnails = preview.ppViewer1->findChild<QListView*>()->model();
    QList<int> marked;
    for (int row = 0; row < thumbnails->rowCount(); ++row) {
        if (thumbnails->data(thumbnails->index(row, 0), Qt::BackgroundRole).isValid())
            marked << row + 1;
    }
    EXPECT_EQ(marked, (QList<int>{1, 3, 4}));

    // "11": 11 on page 1, 110 to 112 on page 2, 113 to 119 on page 3; from
    // page 2 the first match shown is 110. Whole word leaves 11 alone.
    preview.ppViewer1->gotoPage(2);
    bar.textField()->setText("11");
    EXPECT_EQ(bar.countLabel()->text(), "2 de 11");
    EXPECT_EQ(shown.page(), 2);
    bar.wholeWordBox()->click();
    EXPECT_EQ(bar.countLabel()->text(), "1 de 1");
    EXPECT_EQ(shown.page(), 1);
    bar.matchCaseBox()->click();
    EXPECT_EQ(bar.countLabel()->text(), "1 de 1");
    bar.textField()->setText("201");
    EXPECT_EQ(bar.countLabel()->text(), "Nenhuma ocorrência");
    bar.textField()->clear();
    EXPECT_EQ(bar.countLabel()->text(), "");

    // Escape in the bar closes the bar, not the window, and clears the marks;
    // F3 from the page field opens it again on its text.
    bar.textField()->setText("200");
    QTest::keyClick(bar.textField(), Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.ppViewer1->matchCount(), 0);
    EXPECT_TRUE(preview.NumEdit1->hasFocus());
    QTest::keyClick(preview.NumEdit1, Qt::Key_F3);
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.countLabel()->text(), "1 de 1");
    EXPECT_EQ(shown.page(), 4);

    // Elsewhere Escape still closes the window.
    preview.NumEdit1->setFocus();
    QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

TEST(TF_Preview, PageOneShowsAtOnceTheCountFollowsAndCancelStopsTheWork)
{
    struct Seen {
        int page;
        QString count;
        bool cancelShown;
    };
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "to the end");
        CountedReport counted(5000); // 90 pages of up to 56 rows
        counted.report.twoPass = true;
        TF_Preview preview;
        preview.ppViewer1->setReport(&counted.report);
        preview.resize(900, 700);
        std::vector<Seen> seen;
        QObject::connect(preview.ppViewer1, &report::ReportViewer::pagesChanged, [&] {
            if (!preview.ppViewer1->isGenerating() || preview.ppViewer1->pageCount() == 0)
                return;
            seen.push_back({static_cast<int>(preview.NumEdit1->value()), preview.pageCountLabel->text(),
                            preview.cancelButton->isVisible()});
            if (cancel && preview.ppViewer1->pageCount() == 3)
                preview.cancelButton->click();
        });
        preview.show();
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));

        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().page, 1);
        for (const Seen& s : seen) {
            EXPECT_EQ(s.count, "de …");
            EXPECT_TRUE(s.cancelShown);
        }
        EXPECT_FALSE(preview.cancelButton->isVisible());
        if (cancel) {
            EXPECT_EQ(seen.size(), 3u);
            EXPECT_EQ(preview.L_Status->text(), "Geração do relatório cancelada");
            EXPECT_EQ(preview.pageCountLabel->text(), "");
            EXPECT_EQ(preview.ppViewer1->pageCount(), 0);
        } else {
            EXPECT_EQ(seen.size(), 90u);
            EXPECT_EQ(preview.L_Status->text(), "Página 1 de 90");
            EXPECT_EQ(preview.pageCountLabel->text(), "de 90");
        }
    }
}

TEST(TF_Preview, ZoomKeysAndTheWheelZoomAndTheZoomListFollows)
{
    ShownPreview shown;
    ASSERT_TRUE(shown.active);
    TF_Preview& preview = shown.preview;
    report::ReportViewer& viewer = *preview.ppViewer1;
    const auto& steps = report::ReportViewer::zoomSteps();
    // The list shows the item of the zoom, or the percentage when it has none.
    auto shownZoom = [&] {
        return preview.AdrockComboBox1->currentIndex() >= 0 ? preview.AdrockComboBox1->currentText()
                                                            : preview.AdrockComboBox1->placeholderText();
    };
    const double pageWidth = viewer.effectivePercentage();
    const int above = *std::upper_bound(steps.begin(), steps.end(), pageWidth);
    QTest::keyClick(preview.NumEdit1, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(viewer.zoomPercentage(), above);
    EXPECT_EQ(shownZoom(), QStringLiteral("%1%").arg(above));
    EXPECT_TRUE(preview.NumEdit1->hasFocus());

    viewer.setZoomPercentage(100);
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        int percentage;
        const char* zoom;
        int index; // -1: not an item of the list
    };
    const Key keys[] = {
        {Qt::Key_Equal, Qt::ControlModifier, 125, "125%", -1},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 150, "150%", 8},
        {Qt::Key_Plus, Qt::ControlModifier, 200, "200%", -1},
        {Qt::Key_Minus, Qt::ControlModifier, 150, "150%", 8},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 125, "125%", -1},
        {Qt::Key_Minus, Qt::ControlModifier, 100, "100%", 7},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.zoom);
        QTest::keyClick(preview.NumEdit1, static_cast<Qt::Key>(key.key), key.modifiers);
        EXPECT_EQ(viewer.zoomPercentage(), key.percentage);
        EXPECT_EQ(shownZoom(), key.zoom);
        EXPECT_EQ(preview.AdrockComboBox1->currentIndex(), key.index);
    }
    // A minus typed in the page field is not a zoom.
    QTest::keyClick(preview.NumEdit1, Qt::Key_Minus);
    EXPECT_EQ(viewer.zoomPercentage(), 100);

    QWidget* page = viewer.pageArea()->viewport();
    const QPointF pointer(200, 200);
    QWheelEvent wheel(pointer, page->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &wheel);
    EXPECT_EQ(viewer.zoomPercentage(), 125);
    EXPECT_EQ(shownZoom(), "125%");

    // A choice in the list sets the zoom as before.
    preview.AdrockComboBox1->setCurrentText("Largura da Página");
    EXPECT_EQ(viewer.zoomSetting(), report::ReportViewer::ZoomSetting::PageWidth);
    EXPECT_EQ(shownZoom(), "Largura da Página");
}

TEST(TF_Preview, OpensWithThePageReadableInItsWindow)
{
    // A landscape page, as the statement prints, at "Largura da Página".
    struct Case {
        QSize window;
        bool thumbnails;
    };
    const Case cases[] = {{{796, 600}, false}, {{1600, 1000}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width());
        CountedReport counted;
        counted.report.pageSetup = report::PageSetup::a4(report::PageSetup::Orientation::Landscape);
        TF_Preview preview;
        preview.ppViewer1->setReport(&counted.report);
        preview.resize(c.window);
        preview.show();
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(preview.ppViewer1->isSidePanelCollapsed(), !c.thumbnails);
        // The page takes the window's width less the dead space and the
        // thumbnails when they are shown, which keep to a narrow column.
        const double pagePixels = preview.ppViewer1->pixelsPerMm() * 297.0;
        EXPECT_GT(pagePixels, c.window.width() - (c.thumbnails ? 300 : 100));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
