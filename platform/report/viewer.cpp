#include "platform/report/viewer.h"

#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "platform/ui/modal_runner.h"

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCache>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

// Space around the page, in screen pixels.
constexpr int deadSpace = 30;
constexpr int thumbnailWidth = 110;

} // namespace

// The page area: the current page on a shadow-coloured background, scrolled
// when it is larger than the view.
class PageView : public QAbstractScrollArea {
public:
    explicit PageView(ReportViewer& viewer) : QAbstractScrollArea(&viewer), viewer_(viewer)
    {
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        verticalScrollBar()->setSingleStep(16);
        horizontalScrollBar()->setSingleStep(16);
        setFocusPolicy(Qt::NoFocus);
    }

    void setPage(const Document* document, int index)
    {
        document_ = document;
        index_ = index;
        updateGeometry();
        updateScrollBars();
        viewport()->update();
    }

    const Page* page() const
    {
        if (!document_ || index_ < 0 || index_ >= document_->pageCount())
            return nullptr;
        return &document_->pages()[static_cast<std::size_t>(index_)];
    }

    // Pixels per document unit.
    double scale() const
    {
        const Page* shown = page();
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
        return logicalDpiX() / 2540.0 * viewer_.zoomPercentage() / 100.0;
    }

    QSize pageSize() const
    {
        const Page* shown = page();
        if (!shown)
            return {};
        const double s = scale();
        return {static_cast<int>(std::lround(shown->width * s)),
                static_cast<int>(std::lround(shown->height * s))};
    }

    void updateScrollBars()
    {
        const QSize content = pageSize() + QSize(2 * deadSpace, 2 * deadSpace);
        const QSize view = viewport()->size();
        verticalScrollBar()->setPageStep(view.height());
        horizontalScrollBar()->setPageStep(view.width());
        verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
        horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Page* shown = page();
        if (!shown)
            return;
        QPainter painter(viewport());
        const QSize size = pageSize();
        const int x =
            std::max(deadSpace, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
        const int y = deadSpace - verticalScrollBar()->value();
        painter.fillRect(QRect(QPoint(x + 3, y + 3), size), Qt::black);
        painter.fillRect(QRect(QPoint(x, y), size), palette().color(QPalette::Base));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(x, y);
        const double s = scale();
        const QRectF visible(-x / s, -y / s, viewport()->width() / s, viewport()->height() / s);
        PagePainter(*document_).draw(painter, *shown, s, visible);
    }

    void resizeEvent(QResizeEvent*) override { updateScrollBars(); }
    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    ReportViewer& viewer_;
    const Document* document_ = nullptr;
    int index_ = -1;
};

// Page thumbnails, drawn when the list asks for them (only rows in sight).
class ThumbnailModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setDocument(const Document* document)
    {
        beginResetModel();
        document_ = document;
        cache_.clear();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() || !document_ ? 0 : document_->pageCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!document_ || !index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role != Qt::DecorationRole)
            return {};
        if (QPixmap* cached = cache_.object(index.row()))
            return *cached;
        const Page& page = document_->pages()[static_cast<std::size_t>(index.row())];
        const double scale = static_cast<double>(thumbnailWidth) / page.width;
        auto* pixmap = new QPixmap(thumbnailWidth, static_cast<int>(std::lround(page.height * scale)));
        pixmap->fill(Qt::white);
        QPainter painter(pixmap);
        PagePainter(*document_).draw(painter, page, scale);
        painter.end();
        QPixmap result = *pixmap;
        cache_.insert(index.row(), pixmap);
        return result;
    }

private:
    const Document* document_ = nullptr;
    mutable QCache<int, QPixmap> cache_{64};
};

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent)
    , pageView_(new PageView(*this))
    , sidePanel_(new QTabWidget)
    , thumbnails_(new QListView)
    , thumbnailModel_(new ThumbnailModel(this))
    , outline_(new QTreeWidget)
{
    thumbnails_->setModel(thumbnailModel_);
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setIconSize(QSize(thumbnailWidth, thumbnailWidth * 3 / 2));
    thumbnails_->setFocusPolicy(Qt::NoFocus);
    outline_->setHeaderHidden(true);
    outline_->setFocusPolicy(Qt::NoFocus);
    sidePanel_->addTab(thumbnails_, QStringLiteral("Miniaturas"));
    sidePanel_->addTab(outline_, QStringLiteral("Sumário"));
    sidePanel_->setFocusPolicy(Qt::NoFocus);
    sidePanel_->hide();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(sidePanel_);
    splitter->addWidget(pageView_);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(thumbnails_, &QListView::clicked, this,
            [this](const QModelIndex& index) { gotoPage(index.row() + 1); });
    connect(outline_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { gotoPage(item->data(0, Qt::UserRole).toInt() + 1); });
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
    if (!report_ || generator_)
        return;
    Generator generator(*report_);
    generator_ = &generator;
    generator.setProgressHandler([this](const Progress& progress) {
        setStatus(progress.pass < progress.passes
                      ? QStringLiteral("Calculando página %1...").arg(std::max(1, progress.page))
                      : QStringLiteral("Gerando página %1...").arg(std::max(1, progress.page)));
        QApplication::processEvents();
    });
    try {
        std::unique_ptr<Document> document = generator.generate();
        generator_ = nullptr;
        setDocument(std::move(document));
    } catch (const Cancelled&) {
        generator_ = nullptr;
        setStatus(QStringLiteral("Geração do relatório cancelada"));
    } catch (...) {
        generator_ = nullptr;
        setStatus(QStringLiteral("Erro ao gerar o relatório"));
        throw;
    }
}

void ReportViewer::cancelGeneration()
{
    if (generator_)
        generator_->cancel();
}

void ReportViewer::setDocument(std::unique_ptr<Document> document)
{
    document_ = std::move(document);
    page_ = 0;
    rebuildSidePanels();
    showPage(1);
}

void ReportViewer::rebuildSidePanels()
{
    thumbnailModel_->setDocument(document_.get());
    outline_->clear();
    std::vector<QTreeWidgetItem*> parents;
    if (document_) {
        for (const OutlineNode& node : document_->outline()) {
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
    sidePanel_->setVisible(document_ && (showThumbnails || showOutline));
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
    page = count == 0 ? 0 : std::clamp(page, 1, count);
    pageView_->setPage(document_.get(), page - 1);
    if (page != page_) {
        page_ = page;
        if (page > 0)
            thumbnails_->setCurrentIndex(thumbnailModel_->index(page - 1));
        emit pageChanged(page_);
    }
    updatePageStatus();
}

void ReportViewer::updatePageStatus()
{
    if (document_ && !generator_)
        setStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(pageCount()));
}

void ReportViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    pageView_->updateScrollBars();
    pageView_->viewport()->update();
}

void ReportViewer::setZoomPercentage(int percentage)
{
    zoomPercentage_ = std::clamp(percentage, 1, 1000);
    setZoomSetting(ZoomSetting::Percentage);
}

double ReportViewer::pixelsPerMm() const
{
    return pageView_->scale() * unitsPerMm;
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
    if (!document_)
        generate();
    if (!document_)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_->name());
    printer.setFullPage(true);
    printer.setPageOrientation(report_->pageSetup.orientation == PageSetup::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    if (report_->showPrintDialog) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, report_->allowPrintToFile);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pageCount());
        if (ui::execModal(dialog) != QDialog::Accepted)
            return;
    }
    printDocument(*document_, printer);
}

} // namespace report
