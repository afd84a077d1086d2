/*
 * Writes a workbook through libxlsxwriter while keeping its own count of the cells that reach each
 * sheet. Sheets are light handles that point back to the workbook, which holds the counts and
 * column formats under the sheet's index. The order is to add sheets, set a column's format before
 * its numbers, write the cells, then call save(), which closes the package and compares it with
 * the counts. A count that drifts from what the library writes makes save() throw.
 */
#include "framework/export/xlsx_workbook.h"

#include "framework/export/xlsx_package_check.h"
#include "platform/core/error.h"
#include "platform/core/format.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cmath>
#include <locale.h>
#include <utility>

namespace framework {
namespace {

// The largest integers a spreadsheet keeps digit for digit: it holds
// numbers with 15 significant digits. Longer ones are written as text so
// that no digit of a code is lost.
constexpr qint64 largestExactInteger = 999'999'999'999'999;

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw core::Error(
            QStringLiteral("Erro ao gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(error))));
}

// The date as the spreadsheet's date-time; false for dates it cannot show
// (before 1900 or after 9999).
bool spreadsheetDate(core::DateTime value, lxw_datetime& result)
{
    const QDate date = value.toQDate();
    const QTime time = value.toQTime();
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        return false;
    // Milliseconds become a fraction of the seconds: 5 s and 250 ms give 5.25.
    result = lxw_datetime{date.year(), date.month(),  date.day(),
                          time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    return true;
}

} // namespace

// libxlsxwriter prints numbers with printf, which follows LC_NUMERIC: under a
// Brazilian locale it would write "0,1" and spoil the file. The "C" numeric
// rules apply to this thread while the workbook exists.
class XlsxWorkbook::NumericLocale {
public:
    // The locale is switched for the calling thread alone, so the workbook must be created, used
    // and destroyed on one thread.
    NumericLocale()
    {
        const locale_t current = duplocale(LC_GLOBAL_LOCALE);
        // On success newlocale takes over the copy, and only the new handle is freed later; on
        // failure the copy is still ours and is freed below.
        locale_ = current ? newlocale(LC_NUMERIC_MASK, "C", current) : locale_t{};
        if (!locale_) {
            if (current)
                freelocale(current);
            throw core::Error(QStringLiteral("Erro ao gravar a planilha: locale \"C\" indisponível"));
        }
        previous_ = uselocale(locale_);
    }
    ~NumericLocale()
    {
        // The thread must stop using the locale before it is freed.
        uselocale(previous_);
        freelocale(locale_);
    }
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

private:
    locale_t locale_{};
    locale_t previous_{};
};

XlsxWorkbook::XlsxWorkbook(const QString& fileName)
    : numericLocale_(std::make_unique<NumericLocale>())
    , fileName_(fileName)
    , temporaryFolder_(QFile::encodeName(QFileInfo(fileName).absolutePath()))
{
    // Rows go to disk as they are written, so a long query needs no more
    // memory than a row.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // Points into a member, so the text stays valid after the constructor returns.
    options.tmpdir = temporaryFolder_.data();
    workbook_ = workbook_new_opt(QFile::encodeName(fileName_).constData(), &options);
    // A throw here skips the destructor, but the members already built are destroyed, so the
    // thread gets its former locale back.
    if (!workbook_)
        check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    const auto numberFormat = [this](const char* mask) {
        lxw_format* format = workbook_add_format(workbook_);
        format_set_num_format(format, mask);
        return format;
    };
    // The default format would show 123456789012 as 1.23457E+11; "0" shows all its digits.
    integerFormat_ = numberFormat("0");
    headingFormat_ = workbook_add_format(workbook_);
    format_set_bold(headingFormat_);
    dateFormat_ = numberFormat("dd/mm/yyyy");
    dateTimeFormat_ = numberFormat("dd/mm/yyyy hh:mm:ss");
}

// Frees a workbook that was never saved, without writing it; after save() the pointer is null and
// there is nothing left to free.
XlsxWorkbook::~XlsxWorkbook()
{
    if (workbook_)
        lxw_workbook_free(workbook_);
}

XlsxSheet XlsxWorkbook::addSheet(const QString& name)
{
    // Kept in a variable because sheetName points into it until the worksheet is added.
    const QByteArray utf8 = name.toUtf8();
    const char* sheetName = name.isEmpty() ? nullptr : utf8.constData();
    if (sheetName)
        check(workbook_validate_sheet_name(workbook_, sheetName));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, sheetName);
    if (!sheet)
        check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    // Both lists grow together, so one index serves a sheet in each of them. The order of adding
    // is also the part number: cells_[0] is checked against sheet1.xml.
    cells_.push_back(0);
    columnFormats_.emplace_back();
    return XlsxSheet(*this, sheet, cells_.size() - 1);
}

// Call once, after the last write: the pointer is null from here on, even when closing fails, and
// neither the workbook nor its sheets can be used for writing again.
void XlsxWorkbook::save()
{
    // Closing frees the workbook, whatever its result.
    lxw_workbook* workbook = std::exchange(workbook_, nullptr);
    check(workbook_close(workbook));
    checkXlsxPackage(fileName_, cells_);
}

void XlsxSheet::write(int row, int column, const SheetCell& cell)
{
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(column);
    // Says whether the library will put a cell in the file, so that the count matches what the
    // check reads back.
    bool written = true;
    const auto writeText = [&](const QString& text) {
        // The library leaves an empty text without a format out.
        written = !text.isEmpty();
        return worksheet_write_string(sheet_, r, c, text.toUtf8().constData(), nullptr);
    };
    const std::vector<lxw_format*>& formats = workbook_->columnFormats_[index_];
    // Columns beyond the list have had no format set and take the default, as do those holding
    // nullptr.
    lxw_format* const numberFormat = c < formats.size() ? formats[c] : nullptr;
    lxw_error error = LXW_NO_ERROR;
    if (const auto* number = std::get_if<double>(&cell)) {
        // The file format has no NaN or infinity.
        error = std::isfinite(*number) ? worksheet_write_number(sheet_, r, c, *number, numberFormat)
                                       : writeText(core::floatToString(*number));
    } else if (const auto* integer = std::get_if<qint64>(&cell)) {
        // 999999999999999 is written as a number, 1000000000000000 as text. A format set for the
        // column wins over the plain integer one.
        error = *integer >= -largestExactInteger && *integer <= largestExactInteger
                    ? worksheet_write_number(sheet_, r, c, static_cast<double>(*integer),
                                             numberFormat ? numberFormat : workbook_->integerFormat_)
                    : writeText(QString::number(*integer));
    } else if (const auto* date = std::get_if<core::DateTime>(&cell)) {
        lxw_datetime value;
        // The condition fills value before the first branch reads it; when it is false, value is
        // left unset and only the text form is used.
        error = spreadsheetDate(*date, value)
                    ? worksheet_write_datetime(sheet_, r, c, &value,
                                               date->hasTime() ? workbook_->dateTimeFormat_
                                                               : workbook_->dateFormat_)
                    : writeText(core::dateTimeToString(*date));
    } else if (const auto* text = std::get_if<QString>(&cell)) {
        error = writeText(*text);
    } else {
        written = false;
    }
    check(error);
    // Reached only when the write succeeded. Write each cell once: a second write to it raises the
    // count but not the number of cells in the file, and save() would throw.
    workbook_->cells_[index_] += written ? 1 : 0;
}

void XlsxSheet::writeHeading(int row, int column, const QString& text)
{
    // Skipped and not counted, in step with write(), which counts no empty text either.
    if (text.isEmpty())
        return;
    check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                 text.toUtf8().constData(), workbook_->headingFormat_));
    workbook_->cells_[index_] += 1;
}

void XlsxSheet::setNumberFormat(int column, const QString& format)
{
    // Looking up a new text inserts a null entry, filled below, so sheets and columns with the
    // same text share one format. The empty text keeps its null, which stands for the default.
    lxw_format*& made = workbook_->numberFormats_[format];
    if (!made && !format.isEmpty()) {
        made = workbook_add_format(workbook_->workbook_);
        if (!made)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        format_set_num_format(made, format.toUtf8().constData());
    }
    std::vector<lxw_format*>& formats = workbook_->columnFormats_[index_];
    // Setting column 3 on an empty list makes it 4 long, with columns 0 to 2 left at the default.
    if (formats.size() <= static_cast<std::size_t>(column))
        formats.resize(static_cast<std::size_t>(column) + 1, nullptr);
    formats[static_cast<std::size_t>(column)] = made;
}

void XlsxSheet::freezeRows(int rows)
{
    worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(rows), 0);
}

void XlsxSheet::setAutoFilter(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    check(worksheet_autofilter(sheet_, static_cast<lxw_row_t>(firstRow), static_cast<lxw_col_t>(firstColumn),
                               static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastColumn)));
}

void XlsxSheet::setColumnWidth(int column, double width)
{
    const auto c = static_cast<lxw_col_t>(column);
    check(worksheet_set_column(sheet_, c, c, width, nullptr));
}

} // namespace framework
