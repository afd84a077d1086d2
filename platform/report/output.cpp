/*
 * Sends a report to a screen preview, a printer or a PDF. On the printer and PDF paths a Generator
 * hands its finished pages to a PaintingSink, which applies the page range, asks the device for a
 * new sheet and lets PagePainter draw at the device's scale. printDocument feeds the same sink
 * from pages that already exist. The sink draws on a painter that is already open, so the device
 * gets its layout and resolution before the painter begins.
 */
#include "platform/report/output.h"

#include "platform/files/staged_file.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/modal_runner.h"

#include <QDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include <stdexcept>

namespace report {
namespace {

// The margins are zero because page items are measured from the paper's corner, and a margin here
// would shift them.
QPageLayout pageLayoutOf(const Report& report)
{
    const PageSetup& setup = report.pageSetup;
    return QPageLayout(QPageSize(setup.paperMm, QPageSize::Millimeter),
                       setup.orientation == PageSetup::Orientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints each finished page onto an open painter, starting a new device
// page between pages; pages outside [from, to] (1-based, 0 = no limit) are
// skipped.
class PaintingSink : public PageSink {
public:
    PaintingSink(QPainter& painter, std::function<void()> newPage, double scale, int from = 0, int to = 0)
        : painter_(painter), newPage_(std::move(newPage)), scale_(scale), from_(from), to_(to)
    {}

    // number_ counts the pages that arrive and painted_ those drawn. With from 2 and to 3, page 1
    // is skipped, 2 is drawn on the sheet already open, 3 after a new page, and 4 is skipped.
    void pageReady(const Document& document, const Page& page) override
    {
        ++number_;
        if ((from_ > 0 && number_ < from_) || (to_ > 0 && number_ > to_))
            return;
        // An open painter already has its first sheet, so asking for one before the first drawn
        // page would leave a blank sheet in front.
        if (painted_ > 0)
            newPage_();
        PagePainter(document).draw(painter_, page, scale_);
        ++painted_;
    }

private:
    QPainter& painter_;
    std::function<void()> newPage_;
    double scale_;
    int from_;
    int to_;
    int number_ = 0;
    int painted_ = 0;
};

void showDefaultPreview(Report& report)
{
    QDialog dialog;
    dialog.setWindowTitle(report.name());
    auto* layout = new QVBoxLayout(&dialog);
    // The dialog is the viewer's parent and deletes it on leaving this function.
    auto* viewer = new ReportViewer(&dialog);
    layout->addWidget(viewer);
    viewer->setReport(&report);
    dialog.resize(1000, 700);
    viewer->generate();
    ui::execModal(dialog);
}

} // namespace

int exportPdf(Report& report, QIODevice& device, Generator* generator)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Demonstrativo de Resultado de Vendas"));
    writer.setTitle(report.name());
    // At 1200 dpi the scale is 1200 / 2540, about 0.472 units per hundredth of a millimetre, so a
    // 210 mm width (21000) spans about 9921 units.
    writer.setResolution(1200);
    writer.setPageLayout(pageLayoutOf(report));
    // Declared after the writer so that it is destroyed first: if generating throws, the painter
    // still has a live device to end on.
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("Não foi possível iniciar o documento PDF");
    PaintingSink sink(
        painter, [&writer] { writer.newPage(); }, scaleForResolution(writer.resolution()));
    Generator own(report);
    const int pages = (generator ? *generator : own).generate(sink);
    // Ended by hand because the destructor could not report a failure to the caller.
    if (!painter.end())
        throw std::runtime_error("Não foi possível concluir o documento PDF");
    return pages;
}

int exportPdf(Report& report, const QString& fileName, Generator* generator)
{
    files::StagedFile file(fileName);
    const int pages = exportPdf(report, file.device(), generator);
    // Reached only when the export returned normally; an exception skips the commit.
    file.commit();
    return pages;
}

namespace {

// Paints pages onto a printer (set to full page by the caller), honouring the page range the user
// chose in the print dialog.
template <typename PaintPages>
void paintOnPrinter(QPrinter& printer, PaintPages paintPages)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Não foi possível iniciar a impressão");
    // fromPage and toPage count only when a range was chosen; otherwise 0 and 0 let every page
    // through.
    const bool range = printer.printRange() == QPrinter::PageRange;
    PaintingSink sink(
        painter, [&printer] { printer.newPage(); }, scaleForResolution(printer.resolution()),
        range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
    paintPages(sink);
    painter.end();
}

} // namespace

int printTo(Report& report, QPrinter& printer, Generator* generator)
{
    // Puts the painter's origin at the paper's corner instead of the printable area's, matching
    // the coordinates of the items.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report));
    int pages = 0;
    paintOnPrinter(printer, [&](PaintingSink& sink) {
        Generator own(report);
        // The count is the generator's own: the sink does not tell it which pages the range
        // skipped.
        pages = (generator ? *generator : own).generate(sink);
    });
    return pages;
}

void printDocument(const Document& document, QPrinter& printer)
{
    printer.setFullPage(true);
    paintOnPrinter(printer, [&](PaintingSink& sink) {
        // The sink numbers pages by its calls, so the loop has to hand over all of them in order
        // for the range to hold.
        for (const Page& page : document.pages(PageParts::Drawing))
            sink.pageReady(document, page);
    });
}

bool printWithDialog(Report& report)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog so that it opens with the report's paper; printTo sets the same layout
    // again afterwards, over a change made there.
    printer.setPageLayout(pageLayoutOf(report));
    printer.setDocName(report.name());
    if (report.showPrintDialog) {
        QPrintDialog dialog(&printer);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, report.allowPrintToFile);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (ui::execModal(dialog) != QDialog::Accepted)
            return false;
    }
    printTo(report, printer);
    return true;
}

void printReport(Report& report)
{
    if (report.deviceType.compare(device::screen, Qt::CaseInsensitive) == 0) {
        if (const Report::ScreenPreview& preview = Report::screenPreview())
            preview(report);
        else
            showDefaultPreview(report);
    } else if (report.deviceType.compare(device::printer, Qt::CaseInsensitive) == 0) {
        // The result is dropped, so cancelling the dialog is not an error here.
        printWithDialog(report);
    } else if (report.deviceType.compare(device::pdfFile, Qt::CaseInsensitive) == 0) {
        if (report.textFileName.isEmpty())
            throw std::runtime_error("Informe o nome do arquivo PDF do relatório");
        exportPdf(report, report.textFileName);
    } else {
        throw std::runtime_error("Dispositivo de impressão desconhecido: " + report.deviceType.toStdString());
    }
}

} // namespace report
