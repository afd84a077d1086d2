#pragma once

#include "platform/core/date_time.h"

#include <QString>

#include <memory>
#include <variant>

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace framework {

class StagedFile;

// What a spreadsheet cell holds: nothing, a number, an integer, a date
// (shown with its time of day when it has one) or text.
using SheetCell = std::variant<std::monostate, double, qint64, core::DateTime, QString>;

class XlsxWorkbook;

// A worksheet of an XlsxWorkbook. Rows are written in order, each row's
// cells left to right (the workbook streams them to disk).
class XlsxSheet {
public:
    void write(int row, int column, const SheetCell& cell);
    // Width in characters of the default font, as spreadsheets measure it.
    void setColumnWidth(int column, double width);

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook& workbook, lxw_worksheet* sheet) : workbook_(&workbook), sheet_(sheet) {}

    XlsxWorkbook* workbook_;
    lxw_worksheet* sheet_;
};

// An xlsx workbook written with libxlsxwriter. It is built in a temporary
// file beside the target, which save() moves over the target once complete;
// a workbook destroyed unsaved leaves nothing behind. Numbers are written
// with the '.' the file format requires, whatever the process's locale.
// Every failure throws core::Error.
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

    void save();

private:
    friend class XlsxSheet;
    class NumericLocale;

    std::unique_ptr<NumericLocale> numericLocale_;
    std::unique_ptr<StagedFile> file_;
    lxw_workbook* workbook_ = nullptr;
    lxw_format* integerFormat_ = nullptr;
    lxw_format* dateFormat_ = nullptr;
    lxw_format* dateTimeFormat_ = nullptr;
};

} // namespace framework
