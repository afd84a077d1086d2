#pragma once

#include "platform/report/layout.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

namespace report {

class Document;

struct PageSetup {
    enum class Orientation { Portrait, Landscape };

    Orientation orientation = Orientation::Portrait;
    QSizeF paperMm{210.0, 297.0}; // portrait width and height (A4)
    QMarginsF marginsMm{6.35, 6.35, 6.35, 6.35};

    static PageSetup a4(Orientation orientation, double marginMm = 6.35);

    Coord pageWidth() const;
    Coord pageHeight() const;
};

// Where print() sends the report, by the names the module's code uses.
namespace device {
inline const QString screen = QStringLiteral("Screen");
inline const QString printer = QStringLiteral("Printer");
inline const QString pdfFile = QStringLiteral("PDFFile");
} // namespace device

// A banded report: page set-up, page header and footer, the main layout
// (title, groups, detail, summary), the before-print event of the report,
// the number of passes and the output device. Components, bands and groups
// are found by name.
class Report : public Layout {
public:
    explicit Report(QString name);
    ~Report() override;

    const QString& name() const { return name_; }

    PageSetup pageSetup;

    Band& addPageHeader(QString name, double heightMm);
    Band& addPageFooter(QString name, double heightMm);
    Band* pageHeader() const { return pageHeader_.get(); }
    Band* pageFooter() const { return pageFooter_.get(); }
    // A band printed after the summary at the top of a page of its own,
    // under the page header (a page of charts, say); a hidden one prints
    // nothing and adds no page.
    Band& addClosingPage(QString name, double heightMm);
    Band* closingPage() const { return closingPage_.get(); }
    // Components of the page header left out on the closing page (say, the
    // column headings of the pages of rows).
    std::vector<Component*> hiddenOnClosingPage;

    // Two passes: the first counts the pages (events run in both).
    bool twoPass = false;
    // Outline: a node per page, and per group instance for groups that ask.
    bool outline = false;
    bool thumbnails = true;

    // Runs once at the start of each generation (not per pass).
    std::function<void(Report&)> beforePrint;

    // What a viewer does when the user opens a drill area of a page (double
    // click, or Enter on the line picked): gets the key the report attached
    // to that line. Unset: the report's lines lead nowhere.
    std::function<void(const QVariant& key)> drillHandler;

    // Output as the module's code sets it.
    QString deviceType = device::screen;
    QString textFileName;
    bool allowPrintToFile = false;
    bool showPrintDialog = true;

    // Generates the report and sends it to the device of deviceType.
    void print();

    // "Screen" output: shown by the window installed here (the module's load
    // sequence installs the framework's TF_Preview); without one, by a plain
    // viewer dialog. An empty function removes it.
    using ScreenPreview = std::function<void(Report&)>;
    static void setScreenPreview(ScreenPreview preview);
    static const ScreenPreview& screenPreview();

    void collectBands(std::vector<Band*>& bands) const override;

    Component* findComponent(const QString& name) const;
    template <class T>
    T* find(const QString& name) const
    {
        return dynamic_cast<T*>(findComponent(name));
    }
    Band* findBand(const QString& name) const;
    Group* findGroup(const QString& name) const;

private:
    QString name_;
    std::unique_ptr<Band> pageHeader_;
    std::unique_ptr<Band> pageFooter_;
    std::unique_ptr<Band> closingPage_;
};

} // namespace report
