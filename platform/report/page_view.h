#pragma once

#include <QAbstractScrollArea>

#include <memory>

namespace report {

class Document;
class ReportViewer;
struct Page;

// The page area of the viewer: the current page on a shadow-coloured
// background with dead space around it, scrolled when it is larger than the
// view, the viewer's find matches highlighted under its texts. Ctrl with
// the wheel zooms about the pointer.
class PageView : public QAbstractScrollArea {
public:
    // Space around the page, in screen pixels.
    static constexpr int deadSpace = 30;

    explicit PageView(ReportViewer& viewer);

    // The page at index (0-based) of document; -1 for none.
    void setPage(const Document* document, int index);
    std::shared_ptr<const Page> page() const;
    int index() const { return index_; }

    // Pixels per document unit at the viewer's zoom.
    double scale() const;
    QSize pageSize() const;
    // The page's top-left corner in viewport pixels.
    QPoint pageOrigin() const;
    void updateScrollBars();
    // Scrolls so that rect (document units) is in sight, with some room:
    // vertically as little as it takes, horizontally as far left as it can.
    void bringIntoSight(const QRectF& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintMatches(QPainter& painter) const;
    void paintPickedLine(QPainter& painter) const;
    // A viewport position in document units of the page.
    QPointF pagePoint(QPointF viewportPosition) const;

    ReportViewer& viewer_;
    const Document* document_ = nullptr;
    int index_ = -1;
    int wheelDelta_ = 0;
};

} // namespace report
