#pragma once

#include "platform/report/text_search.h"

#include <QWidget>

#include <memory>

class QAbstractScrollArea;
class QListView;
class QScrollBar;
class QSplitter;
class QTabWidget;
class QToolButton;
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
// Pages show as the generation places them; a text can be searched for in
// the pages' texts, its matches highlighted.
class ReportViewer : public QWidget {
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReport(Report* report);
    Report* report() const { return report_; }

    // Generates the report to the screen (events run, pages replace the ones
    // shown). Keeps the window responsive while it runs and shows each page
    // as soon as it is placed (page 1 at once, the page count when the last
    // page is known). Returns when the report is complete; a cancel leaves
    // what was shown before, errors other than a cancel propagate to the
    // caller.
    void generate();
    void cancelGeneration();
    bool isGenerating() const { return generator_ != nullptr; }

    // Shows an already generated document.
    void setDocument(std::unique_ptr<Document> document);
    const Document* document() const { return document_.get(); }
    // Whether the pages shown are the whole report (not while it generates,
    // nor when nothing is shown).
    bool isComplete() const { return document_ && complete_; }

    // The pages shown so far (all of them once complete).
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
    // The page's size on the screen against its real size, in percent,
    // whatever the setting.
    double effectivePercentage() const;
    // The next zoom step above or below the effective percentage (10 % to
    // 400 %), keeping the point of the page at anchor (viewport pixels)
    // where it is; zoomIn and zoomOut keep the view's left edge and middle.
    void zoomIn();
    void zoomOut();
    void zoomStep(int steps, QPointF anchor);
    static const std::vector<int>& zoomSteps();

    // The thumbnails and outline beside the page. Collapsed at first when
    // they would leave the page at page width smaller than readable; the
    // user's choice holds from then on.
    bool isSidePanelCollapsed() const { return sidePanelCollapsed_; }
    void setSidePanelCollapsed(bool collapsed);

    // Finds text in the pages' texts: every match on the page shown is
    // highlighted and pages with matches are marked in the thumbnails. The
    // current match becomes the first on the page shown or after it (or the
    // first of all), and is brought into sight. Pages still arriving are
    // searched as they come. An empty text clears the search.
    void find(const SearchQuery& query);
    void findNext();
    void findPrevious();
    const SearchQuery& searchQuery() const { return search_.query(); }
    int matchCount() const { return search_.count(); }
    // 1-based; 0 when there is no current match.
    int currentMatch() const { return currentMatch_ + 1; }
    // The matches on a page (0-based) and the current one, for drawing.
    std::span<const TextMatch> matchesOn(int page) const { return search_.matchesOn(page); }
    const TextMatch* currentMatchPlace() const;

    const QString& status() const { return status_; }

    // Drill-down, when the report has a drill handler: a click on the page
    // picks the line (drill area) under it, shown tinted; a double click
    // picks and opens it; openPickedLine() (Enter) opens the line picked on
    // the page shown, once the report is laid out (not while it generates).
    // Opening hands the line's key to the report's handler. The pick is
    // dropped when the page changes.
    void pickLineAt(QPointF pagePoint);
    // The picked line's index among the shown page's drill areas; -1: none.
    int pickedLine() const { return pickedLine_; }
    bool openPickedLine();

    // The scroll box of the page area, for keyboard handling.
    QScrollBar* verticalScrollBar() const;
    QScrollBar* horizontalScrollBar() const;
    // The vertical position at which the page's bottom is in sight.
    int scrollBottom() const;
    QAbstractScrollArea* pageArea() const;

    // Prints the whole report through the print dialog: at once when it is
    // complete, when its last page is placed while it generates, and after
    // generating it when nothing (or a cancelled part) was generated.
    void print();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);
    // Pages arrived, the report was completed or the document replaced.
    void pagesChanged();
    void zoomChanged();
    // The matches or the current match changed.
    void searchChanged();
    void sidePanelCollapsedChanged(bool collapsed);

private:
    void setStatus(const QString& status);
    void showPage(int page);
    void rebuildSidePanels();
    void updatePageStatus();
    void startDocument();
    void takeArrivedPages();
    void completeDocument();
    void updateSidePanelVisibility();
    void selectMatch(int index);
    bool pageWidthIsReadableBesideSidePanel() const;

    Report* report_ = nullptr;
    std::unique_ptr<Document> document_;
    bool complete_ = false;
    Generator* generator_ = nullptr;
    bool printWhenComplete_ = false;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    DocumentSearch search_;
    int currentMatch_ = -1;
    int pickedLine_ = -1;
    bool sidePanelCollapsed_ = false;
    bool sidePanelChosen_ = false;

    PageView* pageView_;
    QSplitter* splitter_;
    QTabWidget* sidePanel_;
    QToolButton* sidePanelToggle_;
    QListView* thumbnails_;
    ThumbnailModel* thumbnailModel_;
    QTreeWidget* outline_;
};

} // namespace report
