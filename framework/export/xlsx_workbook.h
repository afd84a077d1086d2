#pragma once

#include "platform/core/date_time.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace framework {

// What a spreadsheet cell holds: nothing, a number, an integer, a date
// (shown with its time of day when it has one) or text.
using SheetCell = std::variant<std::monostate, double, qint64, core::DateTime, QString>;

class XlsxWorkbook;

// A worksheet of an XlsxWorkbook. Rows are written in order, each row's
// cells left to right (the workbook streams them to disk).
class XlsxSheet {
public:
    void write(int row, int column, const SheetCell& cell);
    // A column caption: bold text.
    void writeHeading(int row, int column, const QString& text);
    // Width in characters of the default font, as spreadsheets measure it.
    void setColumnWidth(int column, double width);
    // The spreadsheet number format (e.g. "#,##0.000") of the numbers and
    // integers written to the column from now on; empty: the default.
    void setNumberFormat(int column, const QString& format);
    // Keeps the first `rows` rows in view while the rest scrolls.
    void freezeRows(int rows);
    // Filter buttons on the first row of the range, over the rows below it.
    void setAutoFilter(int firstRow, int firstColumn, int lastRow, int lastColumn);

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook& workbook, lxw_worksheet* sheet, std::size_t index)
        : workbook_(&workbook), sheet_(sheet), index_(index)
    {}

    XlsxWorkbook* workbook_;
    lxw_worksheet* sheet_;
    std::size_t index_;
};

// An xlsx workbook written with libxlsxwriter to `fileName` (a staged file:
// platform/files/staged_file.h puts it in place). The library's own
// temporary files go to the same folder, so they never depend on the space
// left in /tmp; save() reads the package back (xlsx_package_check.h), since
// the library does not check its writes to them. Numbers are written with
// the '.' the file format requires, whatever the process's locale. Every
// failure throws core::Error.
class XlsxWorkbook {
public:
    // Default column width of a new worksheet, in characters.
    static constexpr double defaultColumnWidth = 8.43;

    explicit XlsxWorkbook(const QString& fileName);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Adds a worksheet; an empty name takes the default ("Sheet1", "Sheet2", ...).
    XlsxSheet addSheet(const QString& name = QString());

    // Writes the package and checks it is whole.
    void save();

private:
    friend class XlsxSheet;
    class NumericLocale;

    std::unique_ptr<NumericLocale> numericLocale_;
    QString fileName_;
    QByteArray temporaryFolder_;
    lxw_workbook* workbook_ = nullptr;
    // The cells written to each sheet, which the saved package must hold.
    std::vector<qint64> cells_;
    // Each sheet's number formats by column (nullptr: the default).
    std::vector<std::vector<lxw_format*>> columnFormats_;
    // The number formats made so far, by their text.
    QHash<QString, lxw_format*> numberFormats_;
    lxw_format* headingFormat_ = nullptr;
    lxw_format* integerFormat_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
};

} // namespace framework
