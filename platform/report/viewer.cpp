/*
 * Shows a report's pages with zoom, thumbnails, outline and find, and runs the generation that
 * fills them. generate() blocks its caller, but its progress handler takes in the arrived pages
 * and runs the event loop, so other methods can be entered meanwhile; generator_ is set for that
 * time. The page view, the thumbnail model and the search all work on document_ and are switched
 * over together when it is replaced. Page numbers are 1-based here, with 0 for no page, while the
 * document, the matches and the model rows count from 0.
 */
#include "platform/report/viewer.h"

#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/page_view.h"
#include "platform/report/report.h"
#include "platform/report/text_placement.h"
#include "platform/report/thumbnail_model.h"
#include "platform/ui/modal_runner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace report {
namespace {

// The width the side panel opens with: a thumbnail, its page number and the
// list's scroll bar.
constexpr int sidePanelWidth = ThumbnailModel::thumbnailWidth + 70;

// The smallest page at page width that the side panel may leave: below it
// the panel opens collapsed. At three quarters of its real size the
// report's 8-point text is still read without effort.
constexpr double readablePercentage = 75.0;

} // namespace

// The thumbnail model gets a callback that counts a page's matches at the moment of the call. It
// keeps no counts of its own, so a change in search_ shows in the list only after remark().
ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent)
    , pageView_(new PageView(*this))
    , splitter_(new QSplitter(this))
    , sidePanel_(new QTabWidget)
    , sidePanelToggle_(new QToolButton)
    , thumbnails_(new QListView)
    , thumbnailModel_(
          new ThumbnailModel([this](int page) { return static_cast<int>(matchesOn(page).size()); }, this))
    , outline_(new QTreeWidget)
{
    thumbnails_->setModel(thumbnailModel_);
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setIconSize(QSize(ThumbnailModel::thumbnailWidth, ThumbnailModel::thumbnailWidth * 3 / 2));
    thumbnails_->setFocusPolicy(Qt::NoFocus);
    outline_->setHeaderHidden(true);
    outline_->setFocusPolicy(Qt::NoFocus);
    sidePanel_->addTab(thumbnails_, QStringLiteral("Miniaturas"));
    sidePanel_->addTab(outline_, QStringLiteral("Sumário"));
    sidePanel_->setFocusPolicy(Qt::NoFocus);
    sidePanel_->hide();

    sidePanelToggle_->setObjectName(QStringLiteral("sidePanelToggle"));
    sidePanelToggle_->setAutoRaise(true);
    sidePanelToggle_->setFocusPolicy(Qt::NoFocus);
    sidePanelToggle_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    sidePanelToggle_->setFixedWidth(14);
    sidePanelToggle_->hide();
    connect(sidePanelToggle_, &QToolButton::clicked, this,
            [this] { setSidePanelCollapsed(!sidePanelCollapsed_); });

    // The toggle sits in the pages' half of the splitter, so it stays within reach when the side
    // panel is hidden.
    auto* pages = new QWidget;
    auto* pagesLayout = new QHBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(0);
    pagesLayout->addWidget(sidePanelToggle_);
    pagesLayout->addWidget(pageView_, 1);

    splitter_->addWidget(sidePanel_);
    splitter_->addWidget(pages);
    splitter_->setStretchFactor(1, 1);
    splitter_->setCollapsible(1, false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    // Dragging the panel shut collapses it as the toggle does.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        // A hidden panel has size 0 too, so only a visible one counts as dragged shut.
        if (sidePanel_->isVisible() && splitter_->sizes().constFirst() == 0)
            setSidePanelCollapsed(true);
    });
    connect(thumbnails_, &QListView::clicked, this,
            [this](const QModelIndex& index) { gotoPage(index.row() + 1); });
    // Outline items carry the 0-based page that rebuildSidePanels() stored in them.
    connect(outline_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { gotoPage(item->data(0, Qt::UserRole).toInt() + 1); });
    updateSidePanelVisibility();
}

ReportViewer::~ReportViewer()
{
    cancelGeneration();
}

void ReportViewer::setReport(Report* report)
{
    report_ = report;
}

void ReportViewer::generate()
{
    // Events run during a generation, so a second request can arrive inside the first; it is
    // ignored.
    if (!report_ || generator_)
        return;
    // The generator lives on this call's stack, so generator_ must be cleared on every way out.
    Generator generator(*report_);
    generator_ = &generator;
    // Only whole documents are kept: a generation that does not finish leaves
    // what was shown before it.
    std::unique_ptr<Document> previous = std::move(document_);
    // The old document lives on in previous while the thumbnail model and the page view, which
    // still point to it, switch to the new one.
    startDocument();
    Document& growing = *document_;
    generator.setProgressHandler([this](const Progress& progress) {
        // Pages are taken in before events run, so a repaint or click handled below already finds
        // them.
        takeArrivedPages();
        setStatus(progress.pass < progress.passes
                      ? QStringLiteral("Calculando página %1...").arg(std::max(1, progress.page))
                      : QStringLiteral("Gerando página %1...").arg(std::max(1, progress.page)));
        // Lets the window repaint and the user turn pages, search or cancel while the layout goes
        // on.
        QApplication::processEvents();
    });
    // Clears generator_ before showing the old document again, because updatePageStatus() stays
    // silent while it is set. A print asked for during the failed run is dropped with it.
    auto restorePrevious = [&] {
        generator_ = nullptr;
        printWhenComplete_ = false;
        setDocument(std::move(previous));
    };
    try {
        generator.generateProgressively(growing);
    } catch (const Cancelled&) {
        restorePrevious();
        // Set after the restore, whose page status would otherwise replace this message.
        setStatus(QStringLiteral("Geração do relatório cancelada"));
        return;
    } catch (...) {
        restorePrevious();
        setStatus(QStringLiteral("Erro ao gerar o relatório"));
        // An error goes on to the caller, unlike a cancellation, which ends here.
        throw;
    }
    // Cleared before the document is completed: updatePageStatus() then writes the page line, and
    // print() prints instead of postponing itself again.
    generator_ = nullptr;
    completeDocument();
    if (std::exchange(printWhenComplete_, false))
        print();
}

// Only asks for the stop. The generator answers with Cancelled, and generate() then brings back
// the former document.
void ReportViewer::cancelGeneration()
{
    if (generator_)
        generator_->cancel();
}

// Takes ownership of a finished document; null empties the viewer. The query survives and is run
// on the new pages, but no match is selected.
void ReportViewer::setDocument(std::unique_ptr<Document> document)
{
    document_ = std::move(document);
    complete_ = document_ != nullptr;
    // With 0 here, showPage(1) sees a change even if the former document was also on page 1, and
    // so drops the picked line and emits pageChanged().
    page_ = 0;
    search_.restart();
    currentMatch_ = -1;
    if (document_)
        search_.scan(*document_);
    thumbnailModel_->setDocument(document_.get());
    rebuildSidePanels();
    showPage(1);
    emit pagesChanged();
    emit searchChanged();
}

// An empty document that the generation fills page by page.
void ReportViewer::startDocument()
{
    document_ = std::make_unique<Document>();
    complete_ = false;
    page_ = 0;
    search_.restart();
    currentMatch_ = -1;
    thumbnailModel_->setDocument(document_.get());
    rebuildSidePanels();
    showPage(0);
    emit pagesChanged();
    emit searchChanged();
}

void ReportViewer::takeArrivedPages()
{
    // The model's row count tells how many pages were taken in so far; an equal count means
    // nothing new.
    if (!document_ || document_->pageCount() == thumbnailModel_->rowCount(QModelIndex()))
        return;
    // No page was shown yet, so the first arrival opens page 1. It also gives rebuildSidePanels()
    // a page width from which to decide whether the panel opens collapsed.
    const bool first = page_ == 0;
    thumbnailModel_->takeArrivedPages();
    // The new rows enter the list before the search has read their pages, so their marks need the
    // remark() below when the count has grown.
    const int before = search_.count();
    search_.scan(*document_);
    if (first) {
        rebuildSidePanels();
        showPage(1);
    }
    if (search_.count() != before) {
        thumbnailModel_->remark();
        // The first match of a search typed before its page arrived.
        if (currentMatch_ < 0)
            selectMatch(search_.firstFrom(page_ - 1));
        else
            pageView_->viewport()->update();
        emit searchChanged();
    }
    emit pagesChanged();
}

// The last page is placed: the page-count texts are filled in, which the
// thumbnails and the search read again.
void ReportViewer::completeDocument()
{
    takeArrivedPages();
    complete_ = true;
    const TextMatch* current = currentMatchPlace();
    // A copy, because restart() empties the vector that current points into.
    const std::optional<TextMatch> kept = current ? std::optional<TextMatch>(*current) : std::nullopt;
    search_.restart();
    search_.scan(*document_);
    const auto& matches = search_.matches();
    // Looked up by place, not by index: if the filled-in texts add two matches on earlier pages,
    // index 3 becomes 5. A match that is gone leaves none selected.
    const auto found = kept ? std::find(matches.begin(), matches.end(), *kept) : matches.end();
    currentMatch_ = found != matches.end() ? static_cast<int>(found - matches.begin()) : -1;
    // Both are needed: the cached images show the old texts, and the match counts may have
    // changed.
    thumbnailModel_->redrawAll();
    thumbnailModel_->remark();
    rebuildSidePanels();
    if (page_ == 0)
        showPage(1);
    pageView_->viewport()->update();
    updatePageStatus();
    emit pagesChanged();
    emit searchChanged();
}

void ReportViewer::rebuildSidePanels()
{
    outline_->clear();
    std::vector<QTreeWidgetItem*> parents;
    // The outline is listed only for a complete document; until then its tab stays empty.
    if (document_ && complete_) {
        for (const OutlineNode& node : document_->outline()) {
            // parents holds the chain of open ancestors, cut to the node's level. For levels 0, 1,
            // 1 the third node cuts the chain to the first and becomes its second child. A level
            // may be at most one deeper than the node before, or resize() would pad the chain with
            // null parents.
            parents.resize(static_cast<std::size_t>(node.level));
            auto* item =
                parents.empty() ? new QTreeWidgetItem(outline_) : new QTreeWidgetItem(parents.back());
            item->setText(0, node.text);
            item->setData(0, Qt::UserRole, node.page);
            parents.push_back(item);
        }
    }
    const bool showThumbnails = report_ && report_->thumbnails;
    const bool showOutline = report_ && report_->outline;
    sidePanel_->setTabVisible(0, showThumbnails);
    sidePanel_->setTabVisible(1, showOutline);
    // Once the user has chosen, the choice stands; without a page there is no width to measure, so
    // the state stays as it is.
    const bool collapsed = sidePanelChosen_ || !document_ || document_->pageCount() == 0
                               ? sidePanelCollapsed_
                               : !pageWidthIsReadableBesideSidePanel();
    if (collapsed != sidePanelCollapsed_) {
        sidePanelCollapsed_ = collapsed;
        emit sidePanelCollapsedChanged(collapsed);
    }
    updateSidePanelVisibility();
}

// Needs at least one page, which rebuildSidePanels() checks before calling.
bool ReportViewer::pageWidthIsReadableBesideSidePanel() const
{
    const std::shared_ptr<const Page> first = document_->page(0);
    const int room = width() - sidePanelWidth - splitter_->handleWidth() - sidePanelToggle_->width() -
                     2 * PageView::deadSpace;
    // Pixels per document unit at real size, with 2540 units to the inch. At 96 dpi a page 21000
    // units wide takes about 794 pixels, so the panel opens only if some 596 are left for the
    // page.
    const double realSize = pageView_->logicalDpiX() / 2540.0;
    return room / (first->width * realSize) * 100.0 >= readablePercentage;
}

void ReportViewer::updateSidePanelVisibility()
{
    const bool hasPanel =
        document_ && document_->pageCount() > 0 && report_ && (report_->thumbnails || report_->outline);
    const bool wasVisible = sidePanel_->isVisible();
    sidePanel_->setVisible(hasPanel && !sidePanelCollapsed_);
    // isVisibleTo() also holds while the viewer itself is not on screen yet. The opening width is
    // set when the panel reappears or was dragged to nothing; otherwise the width the user gave it
    // stays.
    if (sidePanel_->isVisibleTo(this) && (!wasVisible || splitter_->sizes().constFirst() == 0))
        splitter_->setSizes({sidePanelWidth, std::max(1, width() - sidePanelWidth)});
    sidePanelToggle_->setVisible(hasPanel);
    sidePanelToggle_->setArrowType(sidePanelCollapsed_ ? Qt::RightArrow : Qt::LeftArrow);
    sidePanelToggle_->setToolTip(sidePanelCollapsed_ ? QStringLiteral("Mostrar as miniaturas")
                                                     : QStringLiteral("Ocultar as miniaturas"));
}

void ReportViewer::setSidePanelCollapsed(bool collapsed)
{
    // Noted even when the state does not change, so that rebuildSidePanels() no longer decides by
    // page width.
    sidePanelChosen_ = true;
    if (collapsed == sidePanelCollapsed_)
        return;
    sidePanelCollapsed_ = collapsed;
    updateSidePanelVisibility();
    emit sidePanelCollapsedChanged(collapsed);
}

int ReportViewer::pageCount() const
{
    return document_ ? document_->pageCount() : 0;
}

void ReportViewer::firstPage()
{
    gotoPage(1);
}
void ReportViewer::priorPage()
{
    gotoPage(page_ - 1);
}
void ReportViewer::nextPage()
{
    gotoPage(page_ + 1);
}
void ReportViewer::lastPage()
{
    gotoPage(pageCount());
}
void ReportViewer::gotoPage(int page)
{
    showPage(page);
}

void ReportViewer::showPage(int page)
{
    const int count = pageCount();
    // Out-of-range pages are clamped, which lets priorPage() and nextPage() step without checks at
    // either end; 0 stands for an empty document.
    page = count == 0 ? 0 : std::clamp(page, 1, count);
    // Set even when the number is unchanged, since the document behind it may be another one.
    pageView_->setPage(document_.get(), page - 1);
    if (page != page_) {
        page_ = page;
        // The picked line is an index into the drill areas of the page being left.
        pickedLine_ = -1;
        if (page > 0)
            thumbnails_->setCurrentIndex(thumbnailModel_->index(page - 1));
        emit pageChanged(page_);
    }
    updatePageStatus();
}

void ReportViewer::updatePageStatus()
{
    // While a generation runs, the status belongs to its progress messages.
    if (isComplete() && !generator_)
        setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    pageView_->updateScrollBars();
    pageView_->viewport()->update();
    emit zoomChanged();
}

void ReportViewer::setZoomPercentage(int percentage)
{
    // Stored before the setting changes, so that listeners of zoomChanged() find both new values.
    zoomPercentage_ = std::clamp(percentage, 1, 1000);
    setZoomSetting(ZoomSetting::Percentage);
}

double ReportViewer::pixelsPerMm() const
{
    return pageView_->scale() * unitsPerMm;
}

double ReportViewer::effectivePercentage() const
{
    // The scale relative to real size: at 96 dpi real size is about 0.0378 pixels per unit, so a
    // scale of 0.0189 reads as 50 %.
    return pageView_->scale() / (pageView_->logicalDpiX() / 2540.0) * 100.0;
}

const std::vector<int>& ReportViewer::zoomSteps()
{
    // Must stay in ascending order: zoomStep() searches it by halves and takes its ends as the
    // limits.
    static const std::vector<int> steps{10, 25, 50, 75, 100, 125, 150, 200, 300, 400};
    return steps;
}

// From the keys, the zoom keeps the left edge of the view and its middle
// line: a report is read from its left column.
void ReportViewer::zoomIn()
{
    zoomStep(1, QPointF(0.0, pageView_->viewport()->height() / 2.0));
}

void ReportViewer::zoomOut()
{
    zoomStep(-1, QPointF(0.0, pageView_->viewport()->height() / 2.0));
}

void ReportViewer::zoomStep(int steps, QPointF anchor)
{
    // A step is taken from where the zoom is, whatever the setting: from page
    // width at 64 % the next step in is 75 %.
    const std::vector<int>& all = zoomSteps();
    double target = effectivePercentage();
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0) {
            // The margin of 1 % skips a step the zoom is practically on: from 99.5 % the search
            // starts above 100.495, so the next step in is 125, not 100. Zooming out mirrors this.
            const auto next = std::upper_bound(all.begin(), all.end(), target * 1.01);
            target = next == all.end() ? all.back() : *next;
        } else {
            const auto next = std::lower_bound(all.begin(), all.end(), target * 0.99);
            target = next == all.begin() ? all.front() : *(next - 1);
        }
    }
    // The point of the page under the anchor stays under it.
    const double before = pageView_->scale();
    // The page point under the anchor is taken with the old scale and origin, so this must come
    // before the zoom changes.
    const QPoint origin = pageView_->pageOrigin();
    const QPointF onPage((anchor.x() - origin.x()) / before, (anchor.y() - origin.y()) / before);
    setZoomPercentage(static_cast<int>(std::lround(target)));
    const double after = pageView_->scale();
    // Turns the scroll formula around: a point 1000 units in, at 0.04 pixels per unit, lies 40
    // pixels from the page's edge, so an anchor at 10 needs the bar at deadSpace + 30. The bar
    // limits the value to its range.
    horizontalScrollBar()->setValue(
        static_cast<int>(std::lround(PageView::deadSpace + onPage.x() * after - anchor.x())));
    verticalScrollBar()->setValue(
        static_cast<int>(std::lround(PageView::deadSpace + onPage.y() * after - anchor.y())));
}

void ReportViewer::find(const SearchQuery& query)
{
    // The same query again keeps the current match instead of jumping back to the first one from
    // this page.
    if (query == search_.query())
        return;
    search_.setQuery(query);
    currentMatch_ = -1;
    if (document_)
        search_.scan(*document_);
    thumbnailModel_->remark();
    // Starts at the shown page; when nothing follows there, firstFrom() gives -1 and the search
    // wraps to match 0.
    selectMatch(search_.count() > 0 ? std::max(0, search_.firstFrom(page_ - 1)) : -1);
    emit searchChanged();
}

void ReportViewer::findNext()
{
    if (search_.count() == 0)
        return;
    // Wraps at the end: of 5 matches, index 4 is followed by 0.
    selectMatch(currentMatch_ < 0 ? std::max(0, search_.firstFrom(page_ - 1))
                                  : (currentMatch_ + 1) % search_.count());
    emit searchChanged();
}

void ReportViewer::findPrevious()
{
    if (search_.count() == 0)
        return;
    // Both no current match (-1) and the first one (0) lead to the last.
    selectMatch(currentMatch_ <= 0 ? search_.count() - 1 : currentMatch_ - 1);
    emit searchChanged();
}

// The pointer leads into the search's own list and holds only until that list changes.
const TextMatch* ReportViewer::currentMatchPlace() const
{
    return currentMatch_ >= 0 && currentMatch_ < search_.count()
               ? &search_.matches()[static_cast<std::size_t>(currentMatch_)]
               : nullptr;
}

// Makes a match the current one and brings it into sight (-1: none).
void ReportViewer::selectMatch(int index)
{
    currentMatch_ = index;
    const TextMatch* match = currentMatchPlace();
    if (!match) {
        pageView_->viewport()->update();
        return;
    }
    showPage(match->page + 1);
    // Held for the rest of the method, because item is a reference into this page.
    const std::shared_ptr<const Page> page = document_->page(match->page);
    const PageItem& item = page->items[static_cast<std::size_t>(match->item)];
    // A match broken over several lines has a rectangle on each; their union brings the whole of
    // it into sight.
    QRectF place;
    for (const QRectF& rect : textRangeRects(document_->fonts(), item, match->start, match->length))
        place = place.united(rect);
    pageView_->bringIntoSight(place);
    pageView_->viewport()->update();
}

void ReportViewer::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

QScrollBar* ReportViewer::verticalScrollBar() const
{
    return pageView_->verticalScrollBar();
}
QScrollBar* ReportViewer::horizontalScrollBar() const
{
    return pageView_->horizontalScrollBar();
}
int ReportViewer::scrollBottom() const
{
    return pageView_->verticalScrollBar()->maximum();
}
QAbstractScrollArea* ReportViewer::pageArea() const
{
    return pageView_;
}

void ReportViewer::print()
{
    if (!report_)
        return;
    // The pages are still being laid out, so the request is only noted and generate() prints once
    // it has finished.
    if (generator_) {
        printWhenComplete_ = true;
        return;
    }
    if (!isComplete())
        generate();
    // Still incomplete after a cancelled generation: nothing is printed.
    if (!isComplete())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_->name());
    // Puts the painter's origin at the corner of the paper instead of the printable area.
    printer.setFullPage(true);
    printer.setPageOrientation(report_->pageSetup.orientation == PageSetup::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    if (report_->showPrintDialog) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, report_->allowPrintToFile);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pageCount());
        // Only an accepted dialog prints. With showPrintDialog off, the printer's defaults are
        // used without asking.
        if (ui::execModal(dialog) != QDialog::Accepted)
            return;
    }
    printDocument(*document_, printer);
}

void ReportViewer::pickLineAt(QPointF pagePoint)
{
    // Without a drill handler nothing can be picked, so no line is marked that openPickedLine()
    // could not open.
    const int picked = report_ && report_->drillHandler && document_
                           ? document_->drillAreaAt(page_ - 1, pagePoint.toPoint())
                           : -1;
    if (picked != pickedLine_) {
        pickedLine_ = picked;
        pageView_->viewport()->update();
    }
}

bool ReportViewer::openPickedLine()
{
    // Not while the report is laid out: its layout reads the run's statements
    // in pieces on the one database session a handler would query too.
    if (generator_ || pickedLine_ < 0 || !report_ || !report_->drillHandler || !document_ || page_ < 1 ||
        page_ > pageCount())
        return false;
    const std::shared_ptr<const Page> page = document_->page(page_ - 1);
    // The stored index is checked against the page as it is now before it is used.
    if (static_cast<std::size_t>(pickedLine_) >= page->drillAreas.size())
        return false;
    // A copy: the handler may run a modal window while pages still arrive.
    const QVariant key = page->drillAreas[static_cast<std::size_t>(pickedLine_)].key;
    report_->drillHandler(key);
    return true;
}

} // namespace report
