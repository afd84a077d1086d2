/*
 * Checks a request's codes against the database and returns a copy without those that no longer
 * match, with one message per code dropped. The loop over the field table picks the check: list
 * fields line by line, the warehouse by the run's own check, described fields through a value
 * lookup. Checks outside the lists read the original request while removals go to the copy, so one
 * removal cannot affect a later check.
 */
#include "statement/run/known_codes.h"

#include "erp/routines.h"
#include "statement/request_fields.h"
#include "statement/run/filter_lists.h"
#include "statement/run/run_checks.h"
#include "statement/run/statement_queries.h"

namespace statement {
namespace {

// The lines of a list that name a code; the others are dropped.
void keepKnownLines(const RequestField& field, KnownCodes& known, StatementQueries& queries)
{
    // A reference into the copy, so the assignment at the end replaces its list. Blank lines
    // disappear without a message.
    QStringList& lines = known.request.*std::get<QStringList Request::*>(field.member);
    db::Query& lookup = queries.named(QLatin1String(field.list->statement));
    QStringList kept;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        if (lookUpListLine(lookup, *field.list, line))
            kept << line;
        else
            known.dropped.push_back(unknownListLine(field, line));
    }
    lines = kept;
}

// Whether the field's code or text still has a description.
bool described(const RequestField& field, const Request& request)
{
    const Description& description = field.row->description;
    // Text fields are looked up by their text, the others by their number, which must be stored as
    // a qint64 member for std::get to succeed.
    const core::Variant key =
        field.kind == FieldKind::Text
            ? core::Variant(fieldText(field, request))
            : core::Variant(static_cast<double>(request.*std::get<qint64 Request::*>(field.member)));
    // A number the description does not hold counts as unknown without a query.
    if (key.isNumeric() && !description.holds(key.toDouble()))
        return false;
    return !LookupValue(QLatin1String(description.table), QLatin1String(description.column),
                        QLatin1String(description.key), {}, key)
                .isNull();
}

Refusal droppedCode(const RequestField& field, const QString& code)
{
    return Refusal{QStringLiteral("%1: %2 não existe mais; o filtro foi retirado.")
                       .arg(QString::fromUtf8(field.caption), code),
                   Refusal::Dialog::Information, QLatin1String(field.name)};
}

} // namespace

KnownCodes keepKnownCodes(const Request& request)
{
    KnownCodes known{request, {}};
    StatementQueries queries;
    for (const RequestField& field : requestFields()) {
        // Fields without a row have nothing to be looked up by, and a blank field has nothing to
        // drop, so neither yields a message.
        if (!field.row || fieldText(field, request).isEmpty())
            continue;
        // Lists are tested before the exit rules, so a list field never reaches the single-value
        // checks.
        if (field.list) {
            keepKnownLines(field, known, queries);
        } else if (field.row->exit == ExitRule::CostWarehouse) {
            if (std::optional<Refusal> refused = checkCostWarehouse(request)) {
                known.request.warehouse = 0;
                known.dropped.push_back(*refused);
            }
        } else if (field.row->exit == ExitRule::CodeDescription ||
                   field.row->exit == ExitRule::TextDescription) {
            if (!described(field, request)) {
                known.dropped.push_back(droppedCode(field, fieldText(field, request)));
                setFieldText(field, known.request, QString());
            }
        }
    }
    // Tested after the loop, when a dropped customer has already been cleared; a request that
    // never had a customer loses the flag as well.
    if (known.request.customer == 0)
        known.request.network = false;
    return known;
}

} // namespace statement
