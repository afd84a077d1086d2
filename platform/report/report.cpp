/*
 * Holds a report's page bands, works out its page size and finds its parts by name. The searches
 * start from collectBands(), gather the components of those bands and go on to the layouts of the
 * subreports among them. Names ignore case, the first match in that order wins, and nothing is
 * cached, so each search walks the report again.
 */
#include "platform/report/report.h"

#include "platform/report/output.h"

namespace report {

PageSetup PageSetup::a4(Orientation orientation, double marginMm)
{
    PageSetup setup;
    setup.orientation = orientation;
    setup.marginsMm = QMarginsF(marginMm, marginMm, marginMm, marginMm);
    return setup;
}

Coord PageSetup::pageWidth() const
{
    // The paper size is kept in portrait form and swapped here: A4 in landscape is 297 mm wide and
    // 210 mm high.
    return fromMm(orientation == Orientation::Portrait ? paperMm.width() : paperMm.height());
}

Coord PageSetup::pageHeight() const
{
    return fromMm(orientation == Orientation::Portrait ? paperMm.height() : paperMm.width());
}

Report::Report(QString name) : name_(std::move(name)) {}
Report::~Report() = default;

Band& Report::addPageHeader(QString name, double heightMm)
{
    // A second call destroys the earlier band, so references and pointers to it become invalid.
    // The footer and the closing page work the same way.
    pageHeader_ = std::make_unique<Band>(std::move(name), BandKind::PageHeader, heightMm);
    return *pageHeader_;
}

Band& Report::addPageFooter(QString name, double heightMm)
{
    pageFooter_ = std::make_unique<Band>(std::move(name), BandKind::PageFooter, heightMm);
    return *pageFooter_;
}

Band& Report::addClosingPage(QString name, double heightMm)
{
    closingPage_ = std::make_unique<Band>(std::move(name), BandKind::Summary, heightMm);
    return *closingPage_;
}

void Report::collectBands(std::vector<Band*>& bands) const
{
    // Appends to the caller's list in the order that decides between equal names: header, layout,
    // closing page, footer. Absent bands are skipped, so these three add no null pointers. The
    // report keeps ownership.
    if (pageHeader_)
        bands.push_back(pageHeader_.get());
    Layout::collectBands(bands);
    if (closingPage_)
        bands.push_back(closingPage_.get());
    if (pageFooter_)
        bands.push_back(pageFooter_.get());
}

namespace {

// Every component of the report, those inside regions and subreports too.
std::vector<Component*> allComponents(const Report& report)
{
    std::vector<Band*> bands;
    report.collectBands(bands);
    std::vector<Component*> all;
    for (Band* band : bands) {
        for (const auto& component : band->components())
            component->collect(all);
    }
    return all;
}

// Calls visit for the report's layout and the layout of each subreport.
template <class Visit>
void forEachLayout(const Report& report, Visit&& visit)
{
    visit(static_cast<const Layout&>(report));
    // There is no recursion here: a subreport inside another is reached only because collect()
    // also lists what lies inside subreports.
    for (Component* component : allComponents(report)) {
        if (SubReport* sub = component->asSubReport())
            visit(static_cast<const Layout&>(sub->layout()));
    }
}

} // namespace

Component* Report::findComponent(const QString& name) const
{
    for (Component* candidate : allComponents(*this)) {
        if (candidate->name().compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return nullptr;
}

Band* Report::findBand(const QString& name) const
{
    Band* found = nullptr;
    forEachLayout(*this, [&](const Layout& layout) {
        std::vector<Band*> bands;
        // The call is virtual, so for the report itself it runs Report::collectBands() and covers
        // the page header, footer and closing page, although the parameter is a plain Layout.
        layout.collectBands(bands);
        for (Band* band : bands) {
            // The walk cannot be stopped from inside the visitor, so the check on found keeps a
            // later band of the same name from replacing the first.
            if (!found && band->name().compare(name, Qt::CaseInsensitive) == 0)
                found = band;
        }
    });
    return found;
}

Group* Report::findGroup(const QString& name) const
{
    Group* found = nullptr;
    forEachLayout(*this, [&](const Layout& layout) {
        for (const auto& group : layout.groups()) {
            if (!found && group->name().compare(name, Qt::CaseInsensitive) == 0)
                found = group.get();
        }
    });
    return found;
}

void Report::print()
{
    printReport(*this);
}

namespace {

Report::ScreenPreview& installedScreenPreview()
{
    // Created on first use, so it is ready even if a static initializer elsewhere installs a
    // preview. There is one for all reports.
    static Report::ScreenPreview preview;
    return preview;
}

} // namespace

void Report::setScreenPreview(ScreenPreview preview)
{
    installedScreenPreview() = std::move(preview);
}

const Report::ScreenPreview& Report::screenPreview()
{
    return installedScreenPreview();
}

} // namespace report
