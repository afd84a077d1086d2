#include "platform/report/pipeline.h"

#include <QLocale>

namespace report {

MemoryPipeline::MemoryPipeline(QStringList fieldNames) : names_(std::move(fieldNames)) {}

void MemoryPipeline::appendRow(std::vector<QVariant> row)
{
    row.resize(static_cast<std::size_t>(names_.size()));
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

void MemoryPipeline::setFilter(std::function<bool(const std::vector<QVariant>&)> keep)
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

const QVariant& MemoryPipeline::cell(int field) const
{
    static const QVariant null;
    if (visible_.empty() || field < 0 || field >= names_.size())
        return null;
    return rows_[static_cast<std::size_t>(visible_[static_cast<std::size_t>(pos_)])]
                [static_cast<std::size_t>(field)];
}

bool MemoryPipeline::isNull(int field) const
{
    return cell(field).isNull();
}

double MemoryPipeline::asFloat(int field) const
{
    return cell(field).toDouble();
}

QString MemoryPipeline::displayText(int field) const
{
    const QVariant& value = cell(field);
    switch (value.typeId()) {
    case QMetaType::Double:
        static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        return brazil.toString(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default:
        return value.toString();
    }
}

bool MemoryPipeline::isDateTime(int field) const
{
    const int type = cell(field).typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

QDateTime MemoryPipeline::asDateTime(int field) const
{
    const QVariant& value = cell(field);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return value.toDateTime();
}

} // namespace report
