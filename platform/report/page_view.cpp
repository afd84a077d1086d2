/*
 * Shows one page of a document in a scrolling viewport. Scale and page origin are worked out
 * afresh from the viewer's zoom, the viewport size and the scroll bars, and painting, clicks and
 * scrolling to a match all convert between document units and pixels through them. The viewer
 * holds the zoom, the matches and the picked line; mouse clicks and Ctrl with the wheel are passed
 * to it. Scroll ranges do not follow a new zoom by themselves: updateScrollBars() has to run after
 * it.
 */
#include "platform/report/page_view.h"

#include "platform/report/document.h"
#include "platform/report/page_painter.h"
#include "platform/report/text_placement.h"
#include "platform/report/units.h"
#include "platform/report/viewer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

// One notch of an ordinary mouse wheel.
constexpr int wheelNotch = 120;

const QColor matchColour(255, 236, 120);
const QColor currentMatchColour(255, 150, 50);
const QColor pickedLineColour(200, 220, 255);

} // namespace

PageView::PageView(ReportViewer& viewer) : QAbstractScrollArea(&viewer), viewer_(viewer)
{
    // paintEvent() draws only the page and its shadow, so the area around them depends on this
    // automatic fill.
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(16);
    horizontalScrollBar()->setSingleStep(16);
    setFocusPolicy(Qt::NoFocus);
}

// The document is not owned and must outlive its use here. The scroll position is not reset: the
// bars only clamp it to the new page's range.
void PageView::setPage(const Document* document, int index)
{
    document_ = document;
    index_ = index;
    updateGeometry();
    updateScrollBars();
    viewport()->update();
}

std::shared_ptr<const Page> PageView::page() const
{
    if (!document_ || index_ < 0 || index_ >= document_->pageCount())
        return nullptr;
    return document_->page(index_);
}

double PageView::scale() const
{
    const std::shared_ptr<const Page> shown = page();
    const double width = shown ? shown->width : fromMm(210);
    const double height = shown ? shown->height : fromMm(297);
    const QSize view = viewport()->size();
    switch (viewer_.zoomSetting()) {
    case ReportViewer::ZoomSetting::PageWidth:
        return std::max(0.01, (view.width() - 2.0 * deadSpace) / width);
    case ReportViewer::ZoomSetting::WholePage:
        return std::max(0.01, std::min((view.width() - 2.0 * deadSpace) / width,
                                       (view.height() - 2.0 * deadSpace) / height));
    case ReportViewer::ZoomSetting::Percentage:
        break;
    }
    // There are 2540 document units to the inch. At 96 dpi and 100 percent an A4 width of 21000
    // units gives 21000 * 96 / 2540 = 793.7, which pageSize() rounds to 794 pixels.
    return logicalDpiX() / 2540.0 * viewer_.zoomPercentage() / 100.0;
}

QSize PageView::pageSize() const
{
    const std::shared_ptr<const Page> shown = page();
    if (!shown)
        return {};
    const double s = scale();
    return {static_cast<int>(std::lround(shown->width * s)),
            static_cast<int>(std::lround(shown->height * s))};
}

QPoint PageView::pageOrigin() const
{
    // A page narrower than the view is centred, but keeps at least the dead space: 794 pixels in a
    // view of 1000 start at 103, in a view of 800 at 30 instead of 3.
    return {std::max(deadSpace, (viewport()->width() - pageSize().width()) / 2) -
                horizontalScrollBar()->value(),
            deadSpace - verticalScrollBar()->value()};
}

void PageView::updateScrollBars()
{
    const QSize content = pageSize() + QSize(2 * deadSpace, 2 * deadSpace);
    const QSize view = viewport()->size();
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setPageStep(view.width());
    // The range is what does not fit: a page 1123 pixels high makes 1183 with its dead space, so a
    // view of 700 scrolls from 0 to 483.
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
}

void PageView::bringIntoSight(const QRectF& rect)
{
    const double s = scale();
    const QPoint origin = pageOrigin();
    const QRect onScreen =
        QRectF(origin.x() + rect.left() * s, origin.y() + rect.top() * s, rect.width() * s, rect.height() * s)
            .toAlignedRect();
    // Shrinking the view by the dead space is what leaves room around the rectangle.
    const QRect view = viewport()->rect().adjusted(deadSpace, deadSpace, -deadSpace, -deadSpace);
    // Down or up as little as it takes.
    QScrollBar* vertical = verticalScrollBar();
    // When scrolling down, the smaller of the two distances wins, so a rectangle taller than the
    // view stops with its top in sight instead of its bottom.
    if (onScreen.top() < view.top())
        vertical->setValue(vertical->value() - (view.top() - onScreen.top()));
    else if (onScreen.bottom() > view.bottom())
        vertical->setValue(vertical->value() +
                           std::min(onScreen.bottom() - view.bottom(), onScreen.top() - view.top()));
    // Across as far left as still shows it: a report is read from its left
    // column, so a search never leaves the view scrolled right for nothing.
    QScrollBar* horizontal = horizontalScrollBar();
    // Adding the bar's value gives positions as they would be at scroll 0, so the result does not
    // depend on where the view stands now.
    const int left = onScreen.left() + horizontal->value();
    const int right = onScreen.right() + horizontal->value();
    // The first distance is the least scroll that shows the right edge, the second the most that
    // keeps the left edge. In a view 800 wide, usable from 30 to 769, a match from 900 to 1000
    // gives min(231, 870) = 231; one from 100 to 200 gives a negative number and so 0.
    horizontal->setValue(std::max(0, std::min(right - view.right(), left - view.left())));
}

void PageView::paintEvent(QPaintEvent*)
{
    const std::shared_ptr<const Page> shown = page();
    if (!shown)
        return;
    QPainter painter(viewport());
    const QSize size = pageSize();
    const QPoint origin = pageOrigin();
    painter.fillRect(QRect(origin + QPoint(3, 3), size), Qt::black);
    painter.fillRect(QRect(origin, size), palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on the page's corner is the origin, so the helpers below only multiply by the
    // scale. They run before the page is drawn, or their filled rectangles would cover its texts.
    painter.translate(origin);
    const double s = scale();
    paintPickedLine(painter);
    paintMatches(painter);
    // The viewport mapped back to document units, measured from the page's corner.
    const QRectF visible(-origin.x() / s, -origin.y() / s, viewport()->width() / s, viewport()->height() / s);
    PagePainter(*document_).draw(painter, *shown, s, visible);
}

// Under the texts: every match on the page, the current one stronger.
void PageView::paintMatches(QPainter& painter) const
{
    const std::span<const TextMatch> matches = viewer_.matchesOn(index_);
    if (matches.empty())
        return;
    // Null when there is no current match. The comparison is by value, so the pointer need not
    // point into matches.
    const TextMatch* current = viewer_.currentMatchPlace();
    const double s = scale();
    const std::shared_ptr<const Page> shown = page();
    for (const TextMatch& match : matches) {
        const QColor& colour = current && *current == match ? currentMatchColour : matchColour;
        const PageItem& item = shown->items[static_cast<std::size_t>(match.item)];
        for (const QRectF& rect : textRangeRects(document_->fonts(), item, match.start, match.length))
            painter.fillRect(QRectF(rect.left() * s, rect.top() * s, rect.width() * s, rect.height() * s),
                             colour);
    }
}

// Under the texts: the line picked for drill-down.
void PageView::paintPickedLine(QPainter& painter) const
{
    const int picked = viewer_.pickedLine();
    const std::shared_ptr<const Page> shown = page();
    // The picked line is an index into this page's drill areas; one that does not fit the page
    // paints nothing.
    if (picked < 0 || static_cast<std::size_t>(picked) >= shown->drillAreas.size())
        return;
    const QRect& rect = shown->drillAreas[static_cast<std::size_t>(picked)].rect;
    const double s = scale();
    painter.fillRect(QRectF(rect.left() * s, rect.top() * s, rect.width() * s, rect.height() * s),
                     pickedLineColour);
}

QPointF PageView::pagePoint(QPointF viewportPosition) const
{
    return (viewportPosition - QPointF(pageOrigin())) / scale();
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        viewer_.pickLineAt(pagePoint(event->position()));
    QAbstractScrollArea::mousePressEvent(event);
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // Picking again at this position makes the open act on the line under the double click.
    viewer_.pickLineAt(pagePoint(event->position()));
    viewer_.openPickedLine();
    event->accept();
}

void PageView::resizeEvent(QResizeEvent*)
{
    // In the fitting zoom modes a new view size also changes the page size, so the ranges are
    // computed anew.
    updateScrollBars();
}

void PageView::scrollContentsBy(int, int)
{
    // Nothing is shifted on screen: pageOrigin() reads the bars, so a repaint puts the page in its
    // new place.
    viewport()->update();
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Drops a part of a notch left from an earlier zoom, which would otherwise count towards
        // the next one.
        wheelDelta_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Fine-grained wheels send parts of a notch: a step per whole notch.
    wheelDelta_ += event->angleDelta().y();
    // Division rounds towards zero and the rest keeps its sign: three deltas of 50 make 150, one
    // step with 30 left over, while a single -50 makes no step and stays.
    const int steps = wheelDelta_ / wheelNotch;
    wheelDelta_ -= steps * wheelNotch;
    if (steps != 0)
        viewer_.zoomStep(steps, event->position());
    event->accept();
}

} // namespace report
