/*
 * Generates a long report page by page into a document that can be read while it grows, and checks
 * that the finished document equals the one a plain generation gives. A progress handler observes
 * the document between pages and records how they arrived, and the tests build on that record or
 * cancel from inside the handler. Page count texts are the delicate part, since early pages are
 * shown before the total is known.
 */
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/render_context.h"
#include "tests/platform/report/document_queries.h"
#include "tests/platform/report/long_report.h"

#include <gtest/gtest.h>

#include <functional>

namespace report {
namespace {

using testing::firstDifference;
using testing::LongReport;
using testing::printedTexts;

// What a progressive generation showed on the way.
struct Watched {
    // Held by pointer so that the document keeps its address when this record is returned.
    std::unique_ptr<Document> document = std::make_unique<Document>();
    int pages = 0;
    // Pages in the document when the first one had arrived, and whether a
    // counting pass ran before it.
    int pagesAtFirstArrival = 0;
    bool countedBeforeFirstPage = false;
    bool oneMorePageEachTime = true;
};

// Runs a progressive generation and notes from the progress calls how the document grew. The
// optional callback runs once per observed growth, after the record is updated, and receives the
// generator too.
Watched generateWatched(Report& report, const std::function<void(Generator&, const Document&)>& onPage = {})
{
    Watched watched;
    Generator generator(report);
    const Document& document = *watched.document;
    int seen = 0;
    generator.setProgressHandler([&](const Progress& progress) {
        // An empty document during any pass but the last means a counting pass is running ahead of
        // the first page. Once a page exists this can no longer be set.
        if (progress.pass < progress.passes && document.pageCount() == 0)
            watched.countedBeforeFirstPage = true;
        // Progress is also reported without a new page, and such calls must not count as arrivals.
        if (document.pageCount() == seen)
            return;
        // Stays false once a step has added anything other than exactly one page, for example
        // going from 2 to 4.
        watched.oneMorePageEachTime = watched.oneMorePageEachTime && document.pageCount() == seen + 1;
        if (seen == 0)
            watched.pagesAtFirstArrival = document.pageCount();
        seen = document.pageCount();
        if (onPage)
            onPage(generator, document);
    });
    watched.pages = generator.generateProgressively(*watched.document);
    return watched;
}

TEST(ProgressiveGeneration, PagesArriveOneByOneAndTheFinishedDocumentIsThePlainOne)
{
    // Each report: how its pages are laid out for the screen.
    struct Case {
        const char* name;
        std::function<void(LongReport&)> change;
        bool countsFirst; // the layout may read what the counting pass leaves
    };
    const Case cases[] = {
        {"two passes, laid out at once", [](LongReport&) {}, false},
        {"one pass", [](LongReport& r) { r.report.twoPass = false; }, false},
        {"a variable the events carry from the counting pass",
         [](LongReport& r) {
             // The summary prints how many rows the events saw before it,
             // the counting pass's included.
             auto& seen = r.report.summary()->add<Variable>("vLinhas", Variable::Type::Integer, "0");
             seen.setGeometry(60, 5, 30, 4);
             // Runs before each detail band in every pass and adds to a value that outlives the
             // pass. Skipping the counting pass would therefore change the number the summary
             // prints, so this report cannot be laid out at once.
             r.report.detail()->beforePrint = [&seen](Band&) { seen.setValue(seen.value() + 1); };
         },
         true},
        {"a page count that wraps and stretches its band",
         [](LongReport& r) {
             // At 10 mm wide the text wraps, and its height depends on the text itself. The
             // footer's size is thus unknown until the page count is, so the count has to come
             // first.
             auto& count = r.report.pageFooter()->add<SystemVariable>("ppSystemVariable3",
                                                                      SystemVariable::Kind::PageNofM);
             count.setGeometry(100, 0, 10, 4);
             count.setWordWrap(true);
             count.setAutoHeight(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LongReport plain;
        c.change(plain);
        const auto expected = Generator(plain.report).generate();
        // Guards the case itself: with only a page or two, arrival one by one would show little.
        ASSERT_GT(expected->pageCount(), 5);

        // A fresh report, because generating the plain one may leave values in its elements, such
        // as the row counter above.
        LongReport shown;
        c.change(shown);
        const Watched watched = generateWatched(shown.report);
        EXPECT_EQ(watched.pages, expected->pageCount());
        EXPECT_EQ(firstDifference(*watched.document, *expected), "");
        EXPECT_EQ(watched.pagesAtFirstArrival, 1);
        EXPECT_TRUE(watched.oneMorePageEachTime);
        EXPECT_EQ(watched.countedBeforeFirstPage, c.countsFirst && shown.report.twoPass);
    }
}

TEST(ProgressiveGeneration, PageCountTextsWaitForTheLastPage)
{
    LongReport report;
    QStringList firstPageWhileGenerating;
    const Watched watched = generateWatched(report.report, [&](Generator&, const Document& document) {
        // Copies the texts as they stand when page one is the only page; the same page is read
        // again after the end.
        if (document.pageCount() == 1)
            firstPageWhileGenerating = printedTexts(document, 0);
    });
    const QString last = QString::number(watched.pages);
    // The text at index 1 is the page count line. It is blank while the total is open and becomes
    // "Página 1 de N" once the last page is placed.
    EXPECT_EQ(firstPageWhileGenerating.at(1), "");
    EXPECT_FALSE(firstPageWhileGenerating.contains(last));
    EXPECT_EQ(printedTexts(*watched.document, 0).at(1), "Página 1 de " + last);
    EXPECT_EQ(printedTexts(*watched.document, 0).last(), last);
    // The pending bits in an item's flags mark text still to be filled in, so none may remain on
    // any page of a finished document.
    for (const Page& page : watched.document->pages()) {
        for (const PageItem& item : page.items)
            ASSERT_EQ(item.flags & pendingMask, 0u);
    }
}

TEST(ProgressiveGeneration, CancelKeepsThePagesPlacedAndTheReportGeneratesAgainWhole)
{
    LongReport report;
    const auto expected = Generator(report.report).generate();
    auto cancelled = std::make_unique<Document>();
    {
        // The scope ends the cancelled generator before the same report is generated again.
        Generator generator(report.report);
        const Document& growing = *cancelled;
        generator.setProgressHandler([&](const Progress&) {
            // Cancelling from inside the handler makes generateProgressively throw, but the three
            // pages already placed stay in the caller's document.
            if (growing.pageCount() == 3)
                generator.cancel();
        });
        EXPECT_THROW(generator.generateProgressively(*cancelled), Cancelled);
    }
    ASSERT_EQ(cancelled->pageCount(), 3);
    EXPECT_EQ(printedTexts(*cancelled, 0).at(1), ""); // the count never became known
    for (int page = 0; page < 3; ++page) {
        // Skips the first two texts, since the page count at index 1 is blank here and filled in
        // the complete document, and compares the ten that follow.
        EXPECT_EQ(printedTexts(*cancelled, page).mid(2, 10), printedTexts(*expected, page).mid(2, 10))
            << "page " << page + 1;
    }

    // Reuses the cancelled report on purpose: a row position or total left over from the broken
    // run would show up as a difference.
    const Watched again = generateWatched(report.report);
    EXPECT_EQ(firstDifference(*again.document, *expected), "");
}

} // namespace
} // namespace report
