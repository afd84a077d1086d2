/*
 * Drives a real ReportViewer window through generation, page turning, zoom, search, printing and
 * the side panel. Several tests share one shape: a report is bound to the viewer, handlers are
 * connected to its signals, and generate() is called, which returns once the run is over. The
 * handlers run inside that call, so there a test can turn pages, search, print or cancel while
 * pages are still arriving; what is asserted afterwards concerns the final state. Some search
 * tests instead hand the viewer a document that is already generated.
 */
#include "platform/report/viewer.h"

#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_view.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/text_placement.h"
#include "platform/ui/testing/scripted_modal_runner.h"
#include "tests/platform/report/document_queries.h"
#include "tests/platform/report/long_report.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QPrintDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace report {
namespace {

// Rows, report and viewer are linked by plain pointers, so their order matters: members are
// destroyed in reverse, and the viewer goes first, while the report and rows still exist. The
// default 200 rows of height 5 come to 4 pages.
struct ViewerFixture {
    MemoryPipeline rows{{"N"}};
    Report report{"ppViewer"};
    ReportViewer viewer;

    explicit ViewerFixture(int count = 200)
    {
        for (int i = 1; i <= count; ++i)
            rows.appendRow({i});
        report.setPipeline(&rows);
        report.addDetail("ppDetailBand1", 5).add<DBText>("ppDBText1", "N").setGeometry(0, 0, 20, 4);
        viewer.setReport(&report);
        viewer.resize(800, 600);
        viewer.show();
    }
};

TEST(ReportViewer, GeneratesAndNavigatesWithPageAndStatusSignals)
{
    ViewerFixture f;
    QSignalSpy pages(&f.viewer, &ReportViewer::pageChanged);
    QSignalSpy status(&f.viewer, &ReportViewer::statusChanged);
    f.viewer.generate();
    ASSERT_EQ(f.viewer.pageCount(), 4);
    EXPECT_EQ(f.viewer.absolutePageNo(), 1);
    EXPECT_EQ(f.viewer.status(), "Página 1 de 4");
    EXPECT_GE(status.count(), 2); // progress, then the page

    struct Step {
        std::function<void(ReportViewer&)> action;
        int page;
    };
    // Each step starts from the page the one before it left. Moves past either end stop there:
    // nextPage() on 4 stays on 4, gotoPage(99) gives 4 and gotoPage(-5) gives 1.
    const std::vector<Step> steps{
        {[](ReportViewer& v) { v.nextPage(); }, 2},  {[](ReportViewer& v) { v.lastPage(); }, 4},
        {[](ReportViewer& v) { v.nextPage(); }, 4},  {[](ReportViewer& v) { v.priorPage(); }, 3},
        {[](ReportViewer& v) { v.firstPage(); }, 1}, {[](ReportViewer& v) { v.priorPage(); }, 1},
        {[](ReportViewer& v) { v.gotoPage(3); }, 3}, {[](ReportViewer& v) { v.gotoPage(99); }, 4},
        {[](ReportViewer& v) { v.gotoPage(-5); }, 1}};
    for (const Step& step : steps) {
        step.action(f.viewer);
        EXPECT_EQ(f.viewer.absolutePageNo(), step.page);
    }
    EXPECT_EQ(pages.last().at(0).toInt(), 1);
    EXPECT_EQ(f.viewer.status(), "Página 1 de 4");
}

TEST(ReportViewer, ZoomSettingsScaleThePage)
{
    ViewerFixture f;
    f.viewer.generate();
    f.viewer.setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    const double width = f.viewer.pixelsPerMm();
    f.viewer.setZoomSetting(ReportViewer::ZoomSetting::WholePage);
    const double whole = f.viewer.pixelsPerMm();
    EXPECT_LT(whole, width); // a portrait page is taller than the view is wide
    EXPECT_EQ(f.viewer.scrollBottom(), 0);
    f.viewer.setZoomPercentage(100);
    const double hundred = f.viewer.pixelsPerMm();
    // At 100 percent a millimetre of the page takes its nominal size on screen: an inch is 25.4
    // mm, so 96 dots per inch would give about 3.78 pixels.
    EXPECT_NEAR(hundred, f.viewer.logicalDpiX() / 25.4, 1e-9);
    f.viewer.setZoomPercentage(50);
    EXPECT_NEAR(f.viewer.pixelsPerMm(), hundred / 2, 1e-9);
    // At page width the page is taller than the view: it scrolls.
    f.viewer.setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    EXPECT_GT(f.viewer.scrollBottom(), 0);
    EXPECT_GT(f.viewer.verticalScrollBar()->singleStep(), 0);
}

TEST(ReportViewer, ErrorsOfTheReportReachTheCallerAndCancelStopsQuietly)
{
    ViewerFixture f;
    // The band's event throws in the middle of the run. The exception has to leave generate() with
    // its type intact, and the generating state has to be cleared on that way out too.
    f.report.detail()->beforePrint = [](Band&) { throw std::runtime_error("falha no evento"); };
    EXPECT_THROW(f.viewer.generate(), std::runtime_error);
    EXPECT_FALSE(f.viewer.isGenerating());

    ViewerFixture g(5000);
    // The first status sent during the run already cancels it. Cancelling is no error to the
    // caller: generate() returns normally, with no pages and a status that says so.
    QObject::connect(&g.viewer, &ReportViewer::statusChanged, [&] { g.viewer.cancelGeneration(); });
    g.viewer.generate();
    EXPECT_EQ(g.viewer.pageCount(), 0);
    EXPECT_EQ(g.viewer.status(), "Geração do relatório cancelada");
}

// A long report in a viewer of the given size.
struct LongViewer {
    // Declared before the viewer and so destroyed after it, because the viewer is given a pointer
    // to this report.
    testing::LongReport long_;
    ReportViewer viewer;

    explicit LongViewer(QSize size = {800, 600})
    {
        viewer.setReport(&long_.report);
        viewer.resize(size);
        viewer.show();
    }
};

TEST(ReportViewer, PagesShowAsTheyArriveAndTheFinishedDocumentIsThePlainOne)
{
    LongViewer f;
    struct Seen {
        int pages;
        int page;
        bool complete;
    };
    std::vector<Seen> seen;
    QStringList statuses;
    // The values are read inside the signal because they change as the run goes on. Signals
    // outside a generation are left out.
    QObject::connect(&f.viewer, &ReportViewer::pagesChanged, [&] {
        if (f.viewer.isGenerating())
            seen.push_back({f.viewer.pageCount(), f.viewer.absolutePageNo(), f.viewer.isComplete()});
    });
    QObject::connect(&f.viewer, &ReportViewer::statusChanged,
                     [&](const QString& status) { statuses << status; });
    f.viewer.generate();

    // A second, untouched report goes through the generator directly. Comparing the two documents
    // shows that displaying pages as they arrive changes nothing in the result.
    testing::LongReport plain;
    const auto expected = Generator(plain.report).generate();
    ASSERT_NE(f.viewer.document(), nullptr);
    EXPECT_EQ(testing::firstDifference(*f.viewer.document(), *expected), "");
    EXPECT_TRUE(f.viewer.isComplete());
    EXPECT_EQ(f.viewer.status(), QStringLiteral("Página 1 de %1").arg(expected->pageCount()));

    // Page 1 was shown when it arrived, the others followed one by one.
    ASSERT_GE(seen.size(), static_cast<std::size_t>(expected->pageCount()));
    // Entries without pages are skipped, so the check holds whether or not the signal also comes
    // before page 1 does.
    const auto first = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.pages > 0; });
    ASSERT_NE(first, seen.end());
    EXPECT_EQ(first->pages, 1);
    EXPECT_EQ(first->page, 1);
    for (const Seen& s : seen)
        EXPECT_FALSE(s.complete);
    EXPECT_EQ(seen.back().pages, expected->pageCount());
    // No counting pass first; the status says "Página n de m" only at the end.
    for (int i = 0; i + 1 < statuses.size(); ++i)
        EXPECT_TRUE(statuses[i].startsWith("Gerando página")) << statuses[i].toStdString();
}

TEST(ReportViewer, PagesCanBeTurnedWhileTheRestArrive)
{
    LongViewer f;
    std::vector<int> reached;
    QObject::connect(&f.viewer, &ReportViewer::pagesChanged, [&] {
        // With four pages present the run is still going on, so lastPage() and gotoPage(99) can go
        // no further than page 4, the last to have arrived. firstPage() and nextPage() then leave
        // the viewer on 2.
        if (f.viewer.isGenerating() && f.viewer.pageCount() == 4) {
            f.viewer.lastPage();
            reached.push_back(f.viewer.absolutePageNo());
            f.viewer.gotoPage(99);
            reached.push_back(f.viewer.absolutePageNo());
            f.viewer.firstPage();
            f.viewer.nextPage();
            reached.push_back(f.viewer.absolutePageNo());
        }
    });
    f.viewer.generate();
    EXPECT_EQ(reached, (std::vector<int>{4, 4, 2}));
    // Neither the pages that arrive later nor the end of the run may move the reader from the page
    // chosen.
    EXPECT_EQ(f.viewer.absolutePageNo(), 2);
    EXPECT_EQ(f.viewer.status(), QStringLiteral("Página 2 de %1").arg(f.viewer.pageCount()));
}

TEST(ReportViewer, CancelMidwayStopsTheWorkAndLeavesWhatWasShownBefore)
{
    LongViewer f;
    auto cancelAtPage3 = QObject::connect(&f.viewer, &ReportViewer::pagesChanged, [&] {
        if (f.viewer.isGenerating() && f.viewer.pageCount() == 3)
            f.viewer.cancelGeneration();
    });
    f.viewer.generate();
    EXPECT_FALSE(f.viewer.isGenerating());
    // Nothing was shown before this first run, so cancelling leaves no pages at all, not the three
    // that had arrived.
    EXPECT_EQ(f.viewer.pageCount(), 0);
    EXPECT_FALSE(f.viewer.isComplete());
    EXPECT_EQ(f.viewer.status(), "Geração do relatório cancelada");

    QObject::disconnect(cancelAtPage3);
    f.viewer.generate();
    ASSERT_TRUE(f.viewer.isComplete());
    // This complete document has to come back: the next run is cancelled with 2 pages, and the
    // count must then be this value again.
    const int pages = f.viewer.pageCount();
    f.viewer.gotoPage(5);
    QObject::connect(&f.viewer, &ReportViewer::pagesChanged, [&] {
        if (f.viewer.isGenerating() && f.viewer.pageCount() == 2)
            f.viewer.cancelGeneration();
    });
    f.viewer.generate();
    EXPECT_TRUE(f.viewer.isComplete());
    EXPECT_EQ(f.viewer.pageCount(), pages);
    EXPECT_EQ(f.viewer.status(), "Geração do relatório cancelada");
}

TEST(ReportViewer, PrintWaitsForTheWholeDocument)
{
    LongViewer f;
    // Makes print() ask through a QPrintDialog, which the scripted runner answers in place of a
    // user.
    f.long_.report.showPrintDialog = true;
    ui::testing::ScriptedModalRunner runner;
    std::vector<std::pair<bool, int>> atDialog; // complete, pages
    auto dialog = [&](QWidget& window) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&window), nullptr);
        atDialog.emplace_back(f.viewer.isComplete(), f.viewer.pageCount());
        return static_cast<int>(QDialog::Rejected);
    };
    runner.then(dialog);
    QObject::connect(&f.viewer, &ReportViewer::pagesChanged, [&] {
        // The request made with 2 pages present is held until the document is complete, so the
        // dialog has to see true and the full page count.
        if (f.viewer.isGenerating() && f.viewer.pageCount() == 2)
            f.viewer.print();
    });
    f.viewer.generate();
    const int pages = f.viewer.pageCount();
    ASSERT_EQ(atDialog.size(), 1u);
    EXPECT_EQ(atDialog[0], std::make_pair(true, pages));

    // Asked for print during a generation that is then cancelled: no print.
    QObject::connect(&f.viewer, &ReportViewer::pagesChanged, [&] {
        // The handler above is still connected, so this run asks for print at 2 pages and cancels
        // at 3. The request has to go with the run, which leaves just the one dialog from before.
        if (f.viewer.isGenerating() && f.viewer.pageCount() == 3)
            f.viewer.cancelGeneration();
    });
    f.viewer.generate();
    EXPECT_EQ(atDialog.size(), 1u);
}

// Rows of two texts, 51 to a page, with the words to find where a test
// expects them.
struct FindReport {
    MemoryPipeline rows{{"NOME", "OBS"}};
    Report report{"ppProcura"};

    FindReport()
    {
        // Rows 1 to 51 fall on page 1, 52 to 102 on page 2 and 103 to 140 on page 3. That puts row
        // 3 on page 1, rows 60 and 61 on page 2, and rows 110 and 111 on page 3.
        const struct {
            int row;
            const char* name;
            const char* remark;
        } placed[] = {{3, "Frango inteiro", "frango e frango"},
                      {60, "FRANGO", ""},
                      {61, "frangos congelados", ""},
                      {110, "Carne de frango", ""},
                      {111, "Frango-caipira", "Sobrecoxa"}};
        for (int i = 1; i <= 140; ++i) {
            QString name = QStringLiteral("Linha %1").arg(i);
            QString remark;
            for (const auto& p : placed) {
                if (p.row == i) {
                    name = QString::fromUtf8(p.name);
                    remark = QString::fromUtf8(p.remark);
                }
            }
            rows.appendRow({name, remark});
        }
        report.setPipeline(&rows);
        // The 51 rows follow from these sizes: 297 less two margins of 10, a header of 10 and a
        // footer of 10 leaves 257, and 257 / 5 gives 51 whole rows. Changing one of them can move
        // the placed words to other pages.
        report.pageSetup = PageSetup::a4(PageSetup::Orientation::Portrait, 10);
        report.addPageHeader("ppHeaderBand1", 10)
            .add<Label>("ppLabel1", "Cabeçalho")
            .setGeometry(0, 0, 50, 5);
        Band& detail = report.addDetail("ppDetailBand1", 5);
        detail.add<DBText>("ppDBText1", "NOME").setGeometry(0, 0, 60, 4);
        detail.add<DBText>("ppDBText2", "OBS").setGeometry(80, 0, 60, 4);
        report.addPageFooter("ppFooterBand1", 10);
    }
};

// "page:Linha n" for each line of each (page, first line, last line).
QStringList linesFrom(std::initializer_list<std::tuple<int, int, int>> ranges)
{
    // For example, {2, 100, 102} gives "2:Linha 100", "2:Linha 101" and "2:Linha 102".
    QStringList texts;
    for (const auto& [page, first, last] : ranges) {
        for (int line = first; line <= last; ++line)
            texts << QStringLiteral("%1:Linha %2").arg(page).arg(line);
    }
    return texts;
}

TEST(ReportViewer, FindsInThePagesTextsByCaseAndWholeWord)
{
    struct Case {
        const char* text;
        bool matchCase;
        bool wholeWord;
        QStringList found; // "page:text" of each match in reading order
    };
    // An item with two matches is listed twice, as "frango e frango" is. The hyphen ends a word,
    // so "Frango-caipira" counts as a whole word while "frangos" does not. "linha 1" also begins
    // the rows 10 to 19 and 100 to 140, except 110 and 111, whose text was replaced.
    const Case cases[] = {
        {"frango",
         false,
         false,
         {"1:Frango inteiro", "1:frango e frango", "1:frango e frango", "2:FRANGO", "2:frangos congelados",
          "3:Carne de frango", "3:Frango-caipira"}},
        {"frango",
         true,
         false,
         {"1:frango e frango", "1:frango e frango", "2:frangos congelados", "3:Carne de frango"}},
        {"frango",
         false,
         true,
         {"1:Frango inteiro", "1:frango e frango", "1:frango e frango", "2:FRANGO", "3:Carne de frango",
          "3:Frango-caipira"}},
        {"Frango", true, true, {"1:Frango inteiro", "3:Frango-caipira"}},
        {"linha 1", false, false,
         linesFrom({{1, 1, 1}, {1, 10, 19}, {2, 100, 102}, {3, 103, 109}, {3, 112, 140}})},
        {"linha 1", false, true, {"1:Linha 1"}},
        {"peito", false, false, {}},
        {"", false, false, {}},
    };
    FindReport find;
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.show();
    viewer.setDocument(Generator(find.report).generate());
    ASSERT_EQ(viewer.pageCount(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // find() picks the current match from the page shown, and an earlier case may have left
        // another page there.
        viewer.firstPage();
        viewer.find({QString::fromUtf8(c.text), c.matchCase, c.wholeWord});
        QStringList found;
        QStringList marked;
        const QAbstractItemModel* thumbnails = viewer.findChild<QListView*>()->model();
        for (int page = 0; page < viewer.pageCount(); ++page) {
            for (const TextMatch& match : viewer.matchesOn(page)) {
                // A match names its item by index within the page; start and length then cut out
                // the characters found. The comparison ignores case so that it suits the cases
                // with and without match case.
                const PageItem item =
                    viewer.document()->page(page)->items.at(static_cast<std::size_t>(match.item));
                EXPECT_EQ(item.text.mid(match.start, match.length)
                              .compare(QString::fromUtf8(c.text), Qt::CaseInsensitive),
                          0);
                found << QStringLiteral("%1:%2").arg(page + 1).arg(item.text);
            }
            // The thumbnail list marks a page that has matches by giving it a background; for the
            // other pages the role has no value.
            if (thumbnails->data(thumbnails->index(page, 0), Qt::BackgroundRole).isValid())
                marked << QString::number(page + 1);
        }
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(viewer.matchCount(), c.found.size());
        // The current match is counted from 1, and 0 means there is none.
        EXPECT_EQ(viewer.currentMatch(), c.found.isEmpty() ? 0 : 1);
        // Reduces the expected matches to their distinct pages, the part before the colon, to
        // compare with the marked thumbnails.
        QStringList pages;
        for (const QString& match : c.found) {
            if (!pages.contains(match.section(u':', 0, 0)))
                pages << match.section(u':', 0, 0);
        }
        EXPECT_EQ(marked, pages);
    }
}

TEST(ReportViewer, NextAndPreviousMatchesGoAcrossPagesAndWrap)
{
    FindReport find;
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.show();
    viewer.setDocument(Generator(find.report).generate());
    // From the page shown: the first match on it or after it.
    viewer.gotoPage(2);
    // The whole-word matches are 1 to 3 on page 1, 4 on page 2, and 5 and 6 on page 3; "frangos"
    // is not among them. Starting from page 2 therefore gives 4.
    viewer.find({QStringLiteral("frango"), false, true});
    EXPECT_EQ(viewer.currentMatch(), 4);
    EXPECT_EQ(viewer.absolutePageNo(), 2);

    const std::vector<std::pair<int, int>> forward{{5, 3}, {6, 3}, {1, 1}, {2, 1}};
    for (const auto& [match, page] : forward) {
        viewer.findNext();
        EXPECT_EQ(viewer.currentMatch(), match);
        EXPECT_EQ(viewer.absolutePageNo(), page);
    }
    // From match 2 the first step back gives 1 and the second wraps to 6.
    viewer.findPrevious();
    viewer.findPrevious();
    EXPECT_EQ(viewer.currentMatch(), 6);
    EXPECT_EQ(viewer.absolutePageNo(), 3);

    viewer.find({QStringLiteral("peito"), false, false});
    viewer.findNext();
    viewer.findPrevious();
    EXPECT_EQ(viewer.currentMatch(), 0);
    // With nothing found there is nowhere to go, so the page shown stays.
    EXPECT_EQ(viewer.absolutePageNo(), 3);
}

TEST(ReportViewer, ASearchTypedWhileTheReportGeneratesFollowsThePagesAsTheyArrive)
{
    LongViewer f;
    std::vector<int> counts;
    QObject::connect(&f.viewer, &ReportViewer::pagesChanged, [&] {
        if (!f.viewer.isGenerating())
            return;
        if (f.viewer.pageCount() == 1)
            f.viewer.find({QStringLiteral("Líquido do cliente"), false, false});
        // Taken after find() in the same signal, so the count at page 1 already belongs to the new
        // query.
        counts.push_back(f.viewer.matchCount());
    });
    f.viewer.generate();
    ASSERT_FALSE(counts.empty());
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_LT(counts.front(), f.viewer.matchCount());
    EXPECT_EQ(f.viewer.matchCount(), 14); // one per customer
    EXPECT_EQ(f.viewer.currentMatch(), 1);

    // Texts filled in at the end are found too.
    const QString count = QString::number(f.viewer.pageCount());
    // The total is expected once on each page. Whole word keeps out longer numbers that begin with
    // the same digits.
    f.viewer.find({QStringLiteral("de ") + count, false, true});
    EXPECT_EQ(f.viewer.matchCount(), f.viewer.pageCount());
}

// The share of the pixels of rect (viewport pixels) near colour.
double shareOf(const QImage& image, const QRect& rect, QColor colour)
{
    // A pixel is near when its channel differences add up to less than 40. The two highlight
    // colours used below differ by 0 + 86 + 70 = 156, so one is not taken for the other. The
    // rectangle has to lie inside the image; an empty one gives 0.
    int near = 0;
    int all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ++all;
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                40)
                ++near;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(near) / all;
}

TEST(ReportViewer, MatchesAreHighlightedWhereTheirCharactersAreDrawn)
{
    FindReport find;
    ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    viewer.setDocument(Generator(find.report).generate());
    viewer.setZoomPercentage(150);
    viewer.find({QStringLiteral("frango"), false, false});
    auto* view = dynamic_cast<PageView*>(viewer.pageArea());
    ASSERT_NE(view, nullptr);
    const QImage image = view->viewport()->grab().toImage();
    // Keeps the page alive for as long as the reference below is used.
    const std::shared_ptr<const Page> shown = viewer.document()->page(0);
    const Page& page = *shown;
    auto onScreen = [&](const TextMatch& match) {
        const PageItem& item = page.items.at(static_cast<std::size_t>(match.item));
        // The first rectangle is enough, since these matches stand on one line. Scale and origin
        // turn it from page units into viewport pixels, and 2 pixels are trimmed on each side to
        // keep blended edges and rounding out of the count.
        const QRectF rect = textRangeRects(viewer.document()->fonts(), item, match.start, match.length).at(0);
        const double s = view->scale();
        const QPoint origin = view->pageOrigin();
        return QRectF(origin.x() + rect.left() * s, origin.y() + rect.top() * s, rect.width() * s,
                      rect.height() * s)
            .toRect()
            .adjusted(2, 2, -2, -2);
    };
    const std::span<const TextMatch> matches = viewer.matchesOn(0);
    ASSERT_EQ(matches.size(), 3u);
    // The letters cover part of the highlight, so a share well below 1 has to be enough.
    EXPECT_GT(shareOf(image, onScreen(matches[0]), QColor(255, 150, 50)), 0.4) << "the current match";
    EXPECT_GT(shareOf(image, onScreen(matches[1]), QColor(255, 236, 120)), 0.4) << "another match";
    // Between the two matches of "frango e frango": " e " is not marked.
    const QRect first = onScreen(matches[1]);
    const QRect second = onScreen(matches[2]);
    // Both rectangles were shrunk by 2 pixels, so staying 4 away from them keeps clear of the
    // highlights themselves. With edges at 100 and 130 the strip starts at 104 and is 22 wide.
    const QRect between(first.right() + 4, first.top(), second.left() - first.right() - 8, first.height());
    ASSERT_GT(between.width(), 0);
    EXPECT_LT(shareOf(image, between, QColor(255, 236, 120)), 0.05);
}

TEST(ReportViewer, ZoomStepsFromWhereItIsAndCtrlWheelKeepsThePointUnderThePointer)
{
    LongViewer f;
    f.viewer.generate();
    const double start = f.viewer.effectivePercentage(); // page width
    f.viewer.zoomIn();
    const auto& steps = ReportViewer::zoomSteps();
    // The percentage that fits the page width need not be one of the steps; zoomIn() goes to the
    // first step above it.
    EXPECT_EQ(f.viewer.zoomPercentage(), *std::upper_bound(steps.begin(), steps.end(), start));
    for (int i = 0; i < 20; ++i)
        f.viewer.zoomIn();
    // Further calls at the last step change nothing: 400 is the upper end, and 10 the lower.
    EXPECT_EQ(f.viewer.zoomPercentage(), 400);
    for (int i = 0; i < 20; ++i)
        f.viewer.zoomOut();
    EXPECT_EQ(f.viewer.zoomPercentage(), 10);
    f.viewer.setZoomPercentage(100);
    f.viewer.zoomOut();
    EXPECT_EQ(f.viewer.zoomPercentage(), 75);

    auto* view = dynamic_cast<PageView*>(f.viewer.pageArea());
    ASSERT_NE(view, nullptr);
    f.viewer.verticalScrollBar()->setValue(200);
    const QPointF pointer(400, 300);
    // The inverse of drawing: viewport pixels less the page origin, divided by the scale, give the
    // point of the page under the pointer.
    auto pointOnPage = [&] {
        const QPoint origin = view->pageOrigin();
        return QPointF((pointer.x() - origin.x()) / view->scale(),
                       (pointer.y() - origin.y()) / view->scale());
    };
    const QPointF before = pointOnPage();
    QSignalSpy zoomed(&f.viewer, &ReportViewer::zoomChanged);
    auto wheel = [&](Qt::KeyboardModifiers modifiers, int delta) {
        // One notch of a common wheel is an angle delta of 120; the pixel delta stays null, so the
        // angle alone tells how far it turned. sendEvent() delivers at once, so the result can be
        // checked right after.
        QWheelEvent event(pointer, view->viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    };
    wheel(Qt::ControlModifier, 120);
    EXPECT_EQ(f.viewer.zoomPercentage(), 100);
    EXPECT_EQ(zoomed.count(), 1);
    const QPointF after = pointOnPage();
    // Two screen pixels expressed in page units, which leaves room for rounding to whole pixels.
    EXPECT_NEAR(after.x(), before.x(), 2.0 / view->scale());
    EXPECT_NEAR(after.y(), before.y(), 2.0 / view->scale());
    // Half a notch does nothing yet; the other half makes the step.
    wheel(Qt::ControlModifier, -60);
    EXPECT_EQ(f.viewer.zoomPercentage(), 100);
    wheel(Qt::ControlModifier, -60);
    EXPECT_EQ(f.viewer.zoomPercentage(), 75);
    // Without Ctrl the wheel scrolls.
    const int position = f.viewer.verticalScrollBar()->value();
    wheel(Qt::NoModifier, -120);
    EXPECT_EQ(f.viewer.zoomPercentage(), 75);
    EXPECT_GT(f.viewer.verticalScrollBar()->value(), position);
}

TEST(ReportViewer, SidePanelOpensCollapsedWhereThePageWouldBeUnreadableAndTheUserDecidesAfter)
{
    struct Case {
        QSize size;
        bool collapsed;
    };
    // An A4 portrait page at three quarters of its size is about 600 pixels wide.
    const Case cases[] = {{{796, 600}, true}, {{1400, 900}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        LongViewer f(c.size);
        f.viewer.generate();
        EXPECT_EQ(f.viewer.isSidePanelCollapsed(), c.collapsed);
        auto* panel = f.viewer.findChild<QTabWidget*>();
        EXPECT_EQ(panel->isVisible(), !c.collapsed);
        if (!c.collapsed) {
            EXPECT_LT(panel->width(), c.size.width() / 4);
        }
        // Holds in both cases: at 796 wide the panel is out of the way, and at 1400 there is room
        // beside it.
        EXPECT_GE(f.viewer.effectivePercentage(), 75.0);

        auto* toggle = f.viewer.findChild<QToolButton*>("sidePanelToggle");
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(toggle->isVisible());
        // Attached after the first generation, so that the count covers the click alone.
        QSignalSpy changed(&f.viewer, &ReportViewer::sidePanelCollapsedChanged);
        toggle->click();
        EXPECT_EQ(f.viewer.isSidePanelCollapsed(), !c.collapsed);
        EXPECT_EQ(panel->isVisible(), c.collapsed);
        EXPECT_EQ(changed.count(), 1);
        // The user's choice holds for the next report.
        f.viewer.generate();
        // If the window size decided again here, it would undo the click.
        EXPECT_EQ(f.viewer.isSidePanelCollapsed(), !c.collapsed);
    }
}

} // namespace
} // namespace report
