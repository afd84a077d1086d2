/*
 * Builds the text and the bound value of a lookup's search condition and puts the condition into
 * the working statement. searchCondition picks the column expression and converts the typed text
 * by case option, then takes the operator text and the pattern from Predicado. baseStatement lays
 * down the lines with both markers, and replaceSearchCondition later finds its place by those
 * markers. The only state is the two constant operator lists; searchOperators must keep its LIKE
 * operators in front, because their position decides how an operator is treated.
 */
#include "lookup/search_statement.h"

#include "platform/core/error.h"

namespace lookup {

namespace {

// The first operators of searchOperators() compare with LIKE; the others are
// comparison operators written into the statement as they are.
constexpr qsizetype likeOperatorCount = 3;

} // namespace

const QStringList& searchOperators()
{
    static const QStringList operators{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operators;
}

const QStringList& searchOperatorsContainingFirst()
{
    static const QStringList operators{
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return operators;
}

Comparison Predicado(const QString& operador, const QString& valor)
{
    // Text " Ana " with "Iniciado" gives the value "Ana%", with "<=" plain "Ana". Empty text gives
    // "%" or "%%" for the LIKE operators, which matches every value that is not null.
    const QString v = valor.trimmed();
    const QString param = QLatin1Char(':') + kSearchParam;
    const QString like = QStringLiteral("LIKE ") + param;
    if (operador == QLatin1String("Contendo"))
        return {like, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {like, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {like, QLatin1Char('%') + v};
    // Only an operator of the fixed list ever reaches the statement's text.
    if (searchOperators().indexOf(operador) >= likeOperatorCount)
        return {operador + QLatin1Char(' ') + param, v};
    throw core::Error(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
}

namespace {

bool isLike(const QString& operador)
{
    // An unknown operator has index -1 and so counts as LIKE here; searchCondition still refuses
    // it, because Predicado throws for it.
    return searchOperators().indexOf(operador) < likeOperatorCount;
}

// The column's value as text, the way the server would show it to the user.
QString columnAsText(const SearchColumn& column)
{
    const QString quoted = db::sql::quotedIdentifier(column.name);
    switch (column.type) {
    case db::FieldType::String:
        return quoted;
    case db::FieldType::Date:
        return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(quoted);
    case db::FieldType::DateTime:
        return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(quoted);
    default:
        return QStringLiteral("CAST(%1 AS TEXT)").arg(quoted);
    }
}

} // namespace

Comparison searchCondition(const SearchColumn& column, CaseOption caseOption, const QString& operador,
                           const QString& text)
{
    QString expression;
    QString value = text;
    switch (caseOption) {
    case CaseOption::Upper:
        expression = QStringLiteral("Upper(%1)").arg(columnAsText(column));
        value = text.toUpper();
        break;
    case CaseOption::Lower:
        expression = QStringLiteral("Lower(%1)").arg(columnAsText(column));
        value = text.toLower();
        break;
    case CaseOption::Identical:
        // LIKE needs text, so the column goes through columnAsText. A comparison such as "<" uses
        // the bare column, so a number column keeps its numeric order: 9 is below 10, which it
        // would not be as text.
        expression = isLike(operador) ? columnAsText(column) : db::sql::quotedIdentifier(column.name);
        break;
    }
    const Comparison comparison = Predicado(operador, value);
    return {QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + comparison.text, comparison.value};
}

QStringList baseStatement(const QString& opening, const QString& callerSql, const QString& closing)
{
    return {opening, callerSql, closing, db::sql::kWhereMarker, db::sql::kOrderByMarker};
}

void replaceSearchCondition(QStringList& lines, const QString& conditionLine)
{
    const qsizetype where = db::sql::lastMarkerLine(lines, db::sql::kWhereMarker);
    const qsizetype orderBy = db::sql::lastMarkerLine(lines, db::sql::kOrderByMarker);
    if (orderBy > where)
        lines.remove(where, orderBy - where);
    lines.insert(where, db::sql::kWhereMarker);
    lines.insert(where + 1, conditionLine);
}

} // namespace lookup
