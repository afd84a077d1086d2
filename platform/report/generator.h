#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace report {

class Document;
class Report;
struct Page;

// Thrown out of a generation that was cancelled.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "report generation cancelled"; }
};

struct Progress {
    int pass = 1;
    int passes = 1;
    int page = 0; // pages finished in this pass
    int rows = 0; // detail rows printed in this pass
};

// Receives each finished page of a streamed generation, then the page is
// dropped: a long report never holds all its pages.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void pageReady(const Document& document, const Page& page) = 0;
};

// Walks a report's pipeline and lays its bands out on pages: fires the
// events, breaks groups and pages, repeats the page header and footer,
// stretches bands and keeps each band whole on a page.
class Generator {
public:
    explicit Generator(Report& report);
    ~Generator();

    void setProgressHandler(std::function<void(const Progress&)> handler);
    // Makes the running generation stop with Cancelled at its next row or page.
    void cancel() { cancelRequested_ = true; }

    // The whole report as a document in memory.
    std::unique_ptr<Document> generate();

    // Lays the report out into document for a screen that shows each page as
    // soon as it is placed: every finished page is appended to document and
    // the progress handler runs. A two-pass report whose layout pass reads
    // nothing its counting pass leaves (no Variable, no stretching page
    // count) is laid out in that one pass, its page-count texts filled in
    // once the last page is known: the finished document is the one
    // generate() gives. Other two-pass reports count their pages first.
    // Returns the page count; a cancel leaves the pages placed so far in
    // document, their page-count texts unfilled.
    int generateProgressively(Document& document);

    // Streams the pages of the last pass to sink; returns the page count.
    // A one-pass report is completed in memory first, so that its page-count
    // texts are right.
    int generate(PageSink& sink);

private:
    class Run;
    Report& report_;
    std::function<void(const Progress&)> progress_;
    bool cancelRequested_ = false;
};

} // namespace report
