#pragma once

#include "platform/core/variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace report {

// The rows a report (or a subreport) walks. Navigation follows the usual
// dataset rules: next() on the last row sets eof() and stays on that row, so
// the bands printed after the data (group footers, summary) still read it.
// Fields are resolved to an index once per generation and read by index.
class DataPipeline {
public:
    virtual ~DataPipeline() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;

    // -1 when the pipeline has no field of that name (names ignore case).
    virtual int fieldIndex(const QString& name) const = 0;

    // The field's value in the current row: Null for a database null, an
    // unknown field or no row; exact decimals as core::Decimal, dates as
    // core::DateTime. Printed through displayText (value_format.h).
    virtual core::Variant value(int field) const = 0;
};

// A pipeline over rows held in memory: for tests, benchmarks and small
// computed lists.
class MemoryPipeline : public DataPipeline {
public:
    explicit MemoryPipeline(QStringList fieldNames = {});

    void setFieldNames(QStringList names) { names_ = std::move(names); }
    const QStringList& fieldNames() const { return names_; }
    void appendRow(std::vector<core::Variant> row);
    void clear();

    // Rows for which keep returns false are skipped (like a dataset filter).
    void setFilter(std::function<bool(const std::vector<core::Variant>&)> keep);

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override { return eof_; }
    int recordCount() const override { return static_cast<int>(visible_.size()); }

    int fieldIndex(const QString& name) const override;
    core::Variant value(int field) const override;

    // The current row's position among the visible rows (0-based).
    int position() const { return pos_; }

private:
    void refilter();

    QStringList names_;
    std::vector<std::vector<core::Variant>> rows_;
    std::vector<int> visible_;
    std::function<bool(const std::vector<core::Variant>&)> keep_;
    int pos_ = 0;
    bool eof_ = true;
};

} // namespace report
