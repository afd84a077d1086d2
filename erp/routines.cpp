#include "erp/routines.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/db/query.h"

#include <QStringList>

namespace {

// The middle line of the IN-list insert for each kind of value: the column
// that takes it and the end of the column list, as the statement has them.
const QString kNumberColumnLine = QStringLiteral("NUMERO ) ");
const QString kDateColumnLine = QStringLiteral("DATA )");
const QString kTextColumnLine = QStringLiteral("CARACTER ) ");

QString columnForKind(core::Variant::Kind kind)
{
    using Kind = core::Variant::Kind;
    switch (kind) {
    case Kind::SmallInt:
    case Kind::Integer:
    case Kind::Single:
    case Kind::Double:
    case Kind::Decimal:
    case Kind::Currency:
    case Kind::Byte:
        return kNumberColumnLine;
    case Kind::Date:
        return kDateColumnLine;
    case Kind::String:
    case Kind::UString:
        return kTextColumnLine;
    default:
        throw core::Error(QStringLiteral("Tipo de dado inválido!"));
    }
}

} // namespace

QString GetCompanyName(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query query;
    query.setSql(
        QStringLiteral("select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    query.param(QStringLiteral("empresa")).setFloat(codigoEmpresa);
    query.open();
    if (query.isEmpty())
        return {};
    return query.field(QStringLiteral("NOME")).asString().toUpper();
}

QImage GetCompanyLogo()
{
    try {
        db::Query query;
        query.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
                                 QStringLiteral(" WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA")});
        query.open();
        if (query.isEmpty() || query.field(QStringLiteral("LOGOTIPO")).isNull())
            return {};
        return QImage::fromData(query.field(QStringLiteral("LOGOTIPO")).asBlob());
    } catch (...) {
        // A report without a logo is better than no report.
        return {};
    }
}

core::Variant LookupValue(const QString& table, const QString& column, const QString& keyColumn,
                          const QString& extraCondition, const core::Variant& key)
{
    db::Query query;
    query.sql() << QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                       QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1");
    if (!extraCondition.isEmpty())
        query.sql() << QStringLiteral("AND (") + extraCondition + ')';
    // The key travels as text that the server converts to the key column's
    // type. An absent key, and an empty text (which the ERP's database took
    // for NULL, whatever the column's type), compares as NULL, finding no row.
    if (key.isNullOrEmpty() || (key.isText() && key.toString().isEmpty())) {
        query.param(QStringLiteral("1")).setNull();
    } else if (key.kind() == core::Variant::Kind::Double || key.kind() == core::Variant::Kind::Single) {
        // A code typed in a numeric field: digits without an exponent
        // ("1E17" is no integer to the server).
        query.param(QStringLiteral("1")).setUntypedText(core::floatToDecimalText(key.toDouble()));
    } else {
        query.param(QStringLiteral("1")).setUntypedText(key.toString());
    }
    query.open();
    if (query.isEmpty())
        return core::Variant::null();
    const db::Field& value = query.fieldAt(0);
    return value.isNull() ? core::Variant::null() : value.value();
}

core::Variant GetCurrentCompany()
{
    db::Query query;
    query.setSql(QStringLiteral("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"));
    query.open();
    const db::Field& company = query.field(QStringLiteral("EMPRESA"));
    if (company.isNull())
        return core::Variant::null();
    return core::Variant(static_cast<int>(company.asInteger()));
}

core::DateTime GetServerDateTime()
{
    db::Query query;
    query.setSql(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    query.open();
    return query.field(QStringLiteral("Data")).asDateTime();
}

void ClearInList(int chave)
{
    db::Query query;
    query.setSql(QStringLiteral("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
    query.param(QStringLiteral("Chave")).setInteger(chave);
    query.execSql();
}

void AddToInList(int chave, const core::Variant& value)
{
    const QString column = columnForKind(value.kind());
    db::Query query;
    query.setSql(QStringList{QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , "), column,
                             QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    query.param(QStringLiteral("CHAVE")).setInteger(chave);
    // Bound with the value's own type rather than as text in the module's
    // formats: PostgreSQL reads neither a decimal comma nor, without a
    // day-first date style, dd/mm/yyyy.
    query.param(QStringLiteral("DADOS")).setValue(value);
    query.execSql();
}

QString ReadHostSessionParams()
{
    db::Query query;
    query.setSql(
        QStringLiteral("select * from norva.norva_session where name like '*BDE*%' order by n_value"));
    query.open();
    QStringList lines;
    for (query.first(); !query.eof(); query.next()) {
        QString name = query.field(QStringLiteral("name")).asString();
        name.remove(QStringLiteral("*BDE*"));
        lines << name + '=' + query.field(QStringLiteral("c_value")).asString();
    }
    query.close();
    // Nothing read, nothing to consume: a session that cannot be written (a
    // read-only one, on a hot standby) synchronises without parameters.
    if (!lines.isEmpty()) {
        query.setSql(QStringLiteral("delete norva.norva_session where name like '*BDE*%'"));
        query.execSql();
    }
    return lines.join(QStringLiteral("\r\n"));
}
