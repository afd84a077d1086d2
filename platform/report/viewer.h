#pragma once

#include <QWidget>

#include <memory>

class QAbstractScrollArea;
class QListView;
class QScrollBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class Document;
class Generator;
class PageView;
class Report;
class ThumbnailModel;

// Shows a generated report one page at a time at a chosen zoom, with page
// navigation, a status text, page thumbnails and the outline beside it.
// Only the page in sight is drawn (thumbnails draw when scrolled into view).
class ReportViewer : public QWidget {
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReport(Report* report);
    Report* report() const { return report_; }

    // Generates the report to the screen (events run, pages replace the ones
    // shown). Keeps the window responsive while it runs; errors other than a
    // cancel propagate to the caller.
    void generate();
    void cancelGeneration();
    bool isGenerating() const { return generator_ != nullptr; }

    // Shows an already generated document.
    void setDocument(std::unique_ptr<Document> document);
    const Document* document() const { return document_.get(); }

    int pageCount() const;
    // 1-based; 0 when nothing is shown.
    int absolutePageNo() const { return page_; }
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Pages outside the report go to the first or the last page.
    void gotoPage(int page);

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    // Switches to the Percentage setting at that percentage.
    void setZoomPercentage(int percentage);
    // Screen pixels per millimetre at the current zoom.
    double pixelsPerMm() const;

    const QString& status() const { return status_; }

    // The scroll box of the page area, for keyboard handling.
    QScrollBar* verticalScrollBar() const;
    QScrollBar* horizontalScrollBar() const;
    // The vertical position at which the page's bottom is in sight.
    int scrollBottom() const;
    QAbstractScrollArea* pageArea() const;

    // Prints the pages shown through the print dialog (generating them first
    // when nothing was generated yet).
    void print();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

private:
    void setStatus(const QString& status);
    void showPage(int page);
    void rebuildSidePanels();
    void updatePageStatus();

    Report* report_ = nullptr;
    std::unique_ptr<Document> document_;
    Generator* generator_ = nullptr;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;

    PageView* pageView_;
    QTabWidget* sidePanel_;
    QListView* thumbnails_;
    ThumbnailModel* thumbnailModel_;
    QTreeWidget* outline_;
};

} // namespace report
