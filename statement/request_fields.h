#pragma once

#include "platform/core/date_time.h"
#include "platform/core/variant.h"
#include "statement/request.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace statement {

// The run's list filters: each one's flag, 1 where it restricts the
// statements (bound as EMPRESA, CATEGORIA_SAIDA, CATEGORIA_ENTRADA and
// LINHA), and the codes it holds (bound as the NUMERIC array its ListFilter
// names).
struct ListFlags {
    int companies = 0;
    int outputCategories = 0;
    int inputCategories = 0;
    int lines = 0;

    QList<double> companyCodes;
    QList<double> outputCategoryCodes;
    QList<double> inputCategoryCodes;
    QList<double> lineCodes;
};

// How a filter is given.
enum class FieldKind {
    CodeList, // a memo, one code per line, bound as a list of codes
    Code,     // a numeric code field; 0 is no filter
    Text,     // a text field (the customer's state)
    Date,     // a date field, dd/mm/yyyy
    Flag,     // a check box
    Choice,   // a radio group
};

// What leaving a filter field shows in its description label.
enum class ExitRule {
    AnyText,         // any text, even blanks, empties the label
    NonBlankText,    // text not blank after trimming empties the label
    Code,            // a code other than 0 empties the label
    CodeDescription, // a code other than 0 shows its description (empty when unknown)
    TextDescription, // any text shows its description (empty when unknown)
    CostWarehouse,   // 0 is refused at once; a code shows its name, an unknown one clears the label
};

// Where the description of a code is read (the shared code lookup), and the
// largest code the key column holds (0: a column of digits as text, of any
// length). A code beyond it names nothing: it is not looked up (the
// database would refuse to compare it with the column) and reads as an
// unknown code.
struct Description {
    const char* table = nullptr;
    const char* column = nullptr;
    const char* key = nullptr;
    double largestCode = 0;

    bool holds(double code) const
    {
        return largestCode == 0 || (code >= -largestCode && code <= largestCode);
    }
};

// A filter row of the panel: the lookup button beside the field and the
// description label at its right.
struct PanelRow {
    const char* button;
    const char* label;
    const char* initialLabel; // at opening
    const char* emptyLabel;   // after leaving the field without a value
    ExitRule exit;
    Description description;
};

// The lookup a filter's button (or F3) opens: the statement it lists (a
// file of database/sql/lookup), the dialog with its preselected search
// column and operator (1-based), and what a choice does to the field.
struct Lookup {
    enum class Dialog { Single, Report };
    enum class Effect { AppendLine, ReplaceText };

    const char* statement;
    Dialog dialog;
    int searchColumn;
    int searchOperator;
    Effect effect;
    bool exitOnCancel = false; // the field's exit rule runs also when the user cancels
};

// A list filter's codes: the statements' array parameter that carries them
// (read by the list's stage, database/sql/stages/lista_*.sql), where the run
// keeps them, and the statement that checks one typed code and gives the
// code kept, the text shown in the header for several codes and the
// description of a single one.
struct ListFilter {
    const char* codesParameter;
    QList<double> ListFlags::*codes;
    const char* statement;
    const char* parameter;
    const char* codeColumn;
    const char* shownColumn;
    const char* descriptionColumn;
    const char* messagePrefix; // the refusal reads prefix, the line, ") não cadastrada!"
};

// Which header text the run prepares for a list filter.
enum class HeaderText { None, Companies, OutputCategories, InputCategories, Lines };

// A line of the reports' filter block: its caption, and beside it an echo
// column of the statement or a header text the run prepared.
struct ReportLine {
    const char* caption = nullptr;
    const char* echoField = nullptr;
    HeaderText header = HeaderText::None;
    int order = 0; // position in the block
};

// One parameter of the statements and its value for a request (the list
// flags come from the run, which looks the lists' codes up).
struct Parameter {
    const char* name;
    core::Variant (*value)(const Request& request, const ListFlags& lists);
};

// A choice of a radio group: its caption on the panel and its word on the
// command line.
struct ChoiceItem {
    const char* caption;
    const char* word;
};

// Where the value lives in a Request.
using RequestMember = std::variant<QStringList Request::*, qint64 Request::*, QString Request::*,
                                   bool Request::*, int Request::*>;

// One filter or option of the statement, and everything derived from it:
// the panel's control (with its row, exit rule and lookup), the statements'
// parameters, the command-line option with its help, and the line of the
// reports' filter block. Adding a filter is one entry here plus its SQL.
struct RequestField {
    const char* name; // the command-line option, and the key of a remembered request
    FieldKind kind;
    RequestMember member;

    // The panel.
    const char* caption; // beside the field, or the check box's or radio group's own
    const char* control; // the control's object name
    const PanelRow* row = nullptr;
    const Lookup* lookup = nullptr;
    std::vector<ChoiceItem> items{}; // Choice
    int columns = 0;                 // Choice: columns of the radio group

    // The list of codes (CodeList).
    const ListFilter* list = nullptr;

    // The statements.
    std::vector<Parameter> parameters{};

    // The command line.
    const char* valueName = nullptr; // nullptr for a flag
    const char* help = nullptr;

    // The reports.
    ReportLine report{};
};

// Every filter and option, in the panel's tab order.
const std::vector<RequestField>& requestFields();
// The field of that name; throws std::out_of_range for an unknown one.
const RequestField& requestField(const QString& name);

// The lines of the reports' filter block, in their order (the period last).
std::vector<const RequestField*> reportLines();

// A date as typed, "dd/mm/yyyy"; nothing when it is no valid date.
std::optional<core::DateTime> typedDate(const QString& text);

// The text a field holds in a request, as the panel shows it and the
// command line takes it: a list's lines joined by "\n", a code (0 as
// empty), a text, a date, "1"/"" for a flag, a choice's word.
QString fieldText(const RequestField& field, const Request& request);
// Sets a field from such a text; false when the text is no value of the
// field (not a whole number, not a word of the choice).
bool setFieldText(const RequestField& field, Request& request, const QString& text);

} // namespace statement
