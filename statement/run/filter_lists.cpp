/*
 * Turns the request's four filter lists into the flags, numeric codes and header captions that the
 * statements and reports use. Each list goes through its own lookup query, one line at a time, and
 * the first line without a match ends the reading with a refusal. The line lookup and its refusal
 * are separate functions because the check of a remembered request uses them too.
 */
#include "statement/run/filter_lists.h"

#include "platform/db/query.h"
#include "statement/run/statement_queries.h"

namespace statement {
namespace {

// The lists in the order the run reads them.
const char* const listOrder[] = {"company", "output-category", "input-category", "line"};

int& flagOf(ListFlags& flags, HeaderText header)
{
    switch (header) {
    case HeaderText::Companies:
        return flags.companies;
    case HeaderText::OutputCategories:
        return flags.outputCategories;
    case HeaderText::InputCategories:
        return flags.inputCategories;
    default:
        break;
    }
    return flags.lines;
}

} // namespace

bool lookUpListLine(db::Query& lookup, const ListFilter& list, const QString& line)
{
    // The query still holds the previous line's row, so it is closed before the parameter changes.
    lookup.close();
    lookup.param(QLatin1String(list.parameter)).setString(line);
    lookup.open();
    return !lookup.isEmpty();
}

Refusal unknownListLine(const RequestField& field, const QString& line)
{
    return Refusal{QString::fromUtf8(field.list->messagePrefix) + line + QStringLiteral(") não cadastrada!"),
                   Refusal::Dialog::Error, QLatin1String(field.name)};
}

std::variant<RunLists, Refusal> readLists(const Request& request, StatementQueries& queries)
{
    RunLists lists;
    for (const char* name : listOrder) {
        const RequestField& field = requestField(QLatin1String(name));
        const ListFilter& list = *field.list;
        const QStringList lines = request.*std::get<QStringList Request::*>(field.member);
        QString& header = lists.headers.text(field.report.header);
        QList<double>& codes = lists.flags.*list.codes;
        // Blankness is judged on the joined lines, so a list holding just "" and "  " counts as no
        // filter and its flag is not raised.
        if (lines.join(QLatin1Char('\n')).trimmed().isEmpty()) {
            header = QStringLiteral("<Todas>");
            continue;
        }
        flagOf(lists.flags, field.report.header) = 1;
        db::Query& lookup = queries.named(QLatin1String(list.statement));
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            if (!lookUpListLine(lookup, list, line))
                return unknownListLine(field, line);
            // The lists hold numbers, whatever the column's own type.
            codes << lookup.field(QLatin1String(list.codeColumn)).asFloat();
            // The size already counts this code: the first adds no separator, the second gives "A
            // - B".
            if (codes.size() > 1)
                header += QStringLiteral(" - ");
            header += lookup.field(QLatin1String(list.shownColumn)).asString();
        }
        // With one code the lookup still stands on its row, since blank lines never reach the
        // query; its description replaces the shown column.
        if (codes.size() == 1)
            header = lookup.field(QLatin1String(list.descriptionColumn)).asString();
    }
    return lists;
}

} // namespace statement
