#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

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

    virtual bool isNull(int field) const = 0;
    virtual double asFloat(int field) const = 0;
    // The value as the dataset prints it when no mask is given.
    virtual QString displayText(int field) const = 0;
    // Whether the field holds dates (masks then format it as a date).
    virtual bool isDateTime(int field) const = 0;
    virtual QDateTime asDateTime(int field) const = 0;
};

// A pipeline over rows held in memory: for tests, benchmarks and small
// computed lists. Values are QVariants; doubles print with a decimal comma
// when no mask is given, dates as dd/MM/yyyy.
class MemoryPipeline : public DataPipeline {
public:
    explicit MemoryPipeline(QStringList fieldNames = {});

    void setFieldNames(QStringList names) { names_ = std::move(names); }
    const QStringList& fieldNames() const { return names_; }
    void appendRow(std::vector<QVariant> row);
    void clear();

    // Rows for which keep returns false are skipped (like a dataset filter).
    void setFilter(std::function<bool(const std::vector<QVariant>&)> keep);

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override { return eof_; }
    int recordCount() const override { return static_cast<int>(visible_.size()); }

    int fieldIndex(const QString& name) const override;
    bool isNull(int field) const override;
    double asFloat(int field) const override;
    QString displayText(int field) const override;
    bool isDateTime(int field) const override;
    QDateTime asDateTime(int field) const override;

    // The current row's position among the visible rows (0-based).
    int position() const { return pos_; }

private:
    const QVariant& cell(int field) const;
    void refilter();

    QStringList names_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<int> visible_;
    std::function<bool(const std::vector<QVariant>&)> keep_;
    int pos_ = 0;
    bool eof_ = true;
};

} // namespace report
