/*
 * Walks rows in memory through a list of the indexes that pass the filter; the cursor is a
 * position in that list, not among all rows. Rebuilding the list puts the cursor on its first row.
 * Appending moves neither cursor nor end flag, so call first() after filling and before walking.
 */
#include "platform/report/pipeline.h"

namespace report {

MemoryPipeline::MemoryPipeline(QStringList fieldNames) : names_(std::move(fieldNames)) {}

void MemoryPipeline::appendRow(std::vector<core::Variant> row)
{
    // Pads or cuts the row to the field names, which value() relies on when it indexes; the names
    // must therefore be set before rows are appended.
    row.resize(static_cast<std::size_t>(names_.size()), core::Variant::null());
    rows_.push_back(std::move(row));
    if (!keep_ || keep_(rows_.back()))
        visible_.push_back(static_cast<int>(rows_.size() - 1));
}

void MemoryPipeline::clear()
{
    rows_.clear();
    visible_.clear();
    pos_ = 0;
    eof_ = true;
}

void MemoryPipeline::setFilter(std::function<bool(const std::vector<core::Variant>&)> keep)
{
    keep_ = std::move(keep);
    refilter();
}

void MemoryPipeline::refilter()
{
    visible_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!keep_ || keep_(rows_[i]))
            visible_.push_back(static_cast<int>(i));
    }
    first();
}

void MemoryPipeline::first()
{
    pos_ = 0;
    eof_ = visible_.empty();
}

void MemoryPipeline::next()
{
    if (pos_ + 1 < static_cast<int>(visible_.size()))
        ++pos_;
    else
        eof_ = true;
}

void MemoryPipeline::prior()
{
    // After next() has run off the end of three rows, the position is still 2; prior() clears the
    // end flag and goes to 1.
    eof_ = visible_.empty();
    if (pos_ > 0)
        --pos_;
}

int MemoryPipeline::fieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

core::Variant MemoryPipeline::value(int field) const
{
    if (visible_.empty() || field < 0 || field >= names_.size())
        return core::Variant::null();
    const core::Variant& cell = rows_[static_cast<std::size_t>(visible_[static_cast<std::size_t>(pos_)])]
                                     [static_cast<std::size_t>(field)];
    return cell.isEmpty() ? core::Variant::null() : cell;
}

} // namespace report
