// The preview window offscreen: generation once per showing, the page
// field's keys on the viewer's scroll box, zoom choices, shortcuts, Escape,
// and errors of the report reaching the error handler with the window open.

#include "framework/preview/tf_preview.h"

#include "framework/numedit/num_edit.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/error_dispatch.h"
#include "platform/ui/testing/scripted_modal_runner.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A four-page report that counts its generations.
struct CountedReport {
    report::MemoryPipeline rows{{"N"}};
    report::Report report{"ppTeste"};
    int generations = 0;

    CountedReport()
    {
        for (int i = 1; i <= 200; ++i)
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
