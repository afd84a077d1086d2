/*
 * Builds the bands and groups of a layout and lists them for the code that prints them. The layout
 * owns them all; callers get references to fill in.
 */
#include "platform/report/layout.h"

namespace report {

Band::Band(QString name, BandKind kind, double heightMm)
    : name_(std::move(name)), kind_(kind), height_(fromMm(heightMm))
{}

// Header and footer start with no height; setHeightMm gives them one.
Group::Group(QString name, QString breakField, QString headerName, QString footerName)
    : name_(std::move(name))
    , field_(std::move(breakField))
    , header_(std::move(headerName), BandKind::GroupHeader, 0.0)
    , footer_(std::move(footerName), BandKind::GroupFooter, 0.0)
{}

Band& Layout::addTitle(QString name, double heightMm)
{
    // A second call destroys the earlier band and its components, so references to them end here.
    title_ = std::make_unique<Band>(std::move(name), BandKind::Title, heightMm);
    return *title_;
}

Band& Layout::addDetail(QString name, double heightMm)
{
    detail_ = std::make_unique<Band>(std::move(name), BandKind::Detail, heightMm);
    return *detail_;
}

Band& Layout::addSummary(QString name, double heightMm)
{
    summary_ = std::make_unique<Band>(std::move(name), BandKind::Summary, heightMm);
    return *summary_;
}

Group& Layout::addGroup(QString name, QString breakField, QString headerName, QString footerName)
{
    // Groups are held by pointer, so a reference or a reset group stays valid when more are added.
    groups_.push_back(std::make_unique<Group>(std::move(name), std::move(breakField), std::move(headerName),
                                              std::move(footerName)));
    return *groups_.back();
}

void Layout::resetAccumulators() const
{
    for (const GroupAccumulator& entry : accumulators_)
        entry.accumulator->reset();
}

void Layout::collectBands(std::vector<Band*>& bands) const
{
    if (title_)
        bands.push_back(title_.get());
    for (const auto& group : groups_)
        bands.push_back(&group->header());
    if (detail_)
        bands.push_back(detail_.get());
    // Backwards, so that the list follows the printing order: inner footers come before outer
    // ones.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        bands.push_back(&(*it)->footer());
    if (summary_)
        bands.push_back(summary_.get());
}

} // namespace report
