// statement_capture text|digest month|year [DIR]: runs every sales, returns
// and totals statement over a table of filter sets for the last month or the
// last year of the data that PG* names, and writes what each one returns, so
// that two shapes of the SQL can be compared output for output.
//
// text writes DIR/<set>/<query>.txt: the column names, then one line per row
// with every value exactly as the client reads it (decimals with their
// scale, dates to the millisecond, nulls as \N). digest prints one line per
// statement and filter set: its row count, a digest of the rows in their
// order, and a digest that lets rows which tie on the statement's order
// columns come in another order (the order the reports rely on).

#include "database/sql/statement_sql.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "statement/run/statement_filters.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTextStream>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One run of all the statements. The name selects the set on the command line and labels its
// output: a folder in text mode, the start of each line in digest mode.
struct FilterSet {
    QString name;
    StatementFilters filters;
};

// The columns each statement's rows are ordered by.
QStringList orderColumns(const QString& query)
{
    // The names must be columns of the statement's result, because digestLine looks each of them
    // up there.
    if (query == "Q_Relatorio")
        return {"DATA_FATURAMENTO", "DESCRICAO_QUEBRA", "DESCRICAO_PRODUTO"};
    if (query == "Q_RelatorioSintetico")
        return {"CODIGO_PRODUTO"};
    if (query == "Q_RelatorioSinteticoCliente")
        return {"DESCRICAO_CLIENTE", "CODIGO_PRODUTO"};
    if (query == "Q_Devolucoes")
        return {"DATA_MOVIMENTO", "DESCRICAO_TIPO", "CODIGO_PRODUTO"};
    if (query == "Q_DevolucaoSintetico")
        return {"DESCRICAO_TIPO", "CODIGO_PRODUTO"};
    if (query == "Q_DevolucaoSinteticoCliente")
        return {"DESCRICAO_TIPO", "DESCRICAO_CLIENTE", "CODIGO_PRODUTO"};
    if (query == "Q_ResumoProduto")
        return {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO"};
    // Of the names in the queries list only Q_Total gets here. A statement added to that list
    // without a case above would be grouped by this column.
    return {"UNIDADE"};
}

// Q_Relatorio first: Q_Total reads its general totals.
const QStringList queries = {
    "Q_Relatorio",  "Q_RelatorioSintetico", "Q_RelatorioSinteticoCliente", "Q_ResumoProduto",
    "Q_Devolucoes", "Q_DevolucaoSintetico", "Q_DevolucaoSinteticoCliente", "Q_Total"};

// A value as the client reads it, on one line.
QString valueText(db::Field& field)
{
    // Cannot be confused with a text that holds the same two characters: the escaping below
    // doubles its backslash.
    if (field.isNull())
        return QStringLiteral("\\N");
    switch (field.type()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Numeric:
        return field.asDecimalText();
    case db::FieldType::DateTime:
    case db::FieldType::Date:
        return field.asDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default:
        // The backslash has to be replaced first. A tab becomes \t; were backslashes doubled
        // afterwards, it would end as \\t, the same as a text holding a backslash and a t.
        return field.asString()
            .replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
            .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    }
}

QString rowText(db::Query& query)
{
    // Tabs and newlines inside texts are already escaped by valueText, so a tab here separates two
    // values and a row stays on one line.
    QStringList values;
    for (int i = 0; i < query.fieldCount(); ++i)
        values << valueText(query.fieldAt(i));
    return values.join(QLatin1Char('\t'));
}

// The analytic form's general totals, which the run hands to Q_Total (the
// _V parameters); none when the analytic form is empty.
QMap<QString, double> salesTotals(db::Query& analytic)
{
    // Each column is handed on under its own name plus _V, so CUSTO_TOTAL_GERAL becomes
    // CUSTO_TOTAL_GERAL_V.
    const char* const totals[] = {"CUSTO_TOTAL_GERAL", "QUANTIDADE_GERAL",
                                  "PESO_GERAL",        "VENDA_BRUTA_GERAL",
                                  "COMISSAO_GERAL",    "ICMS_GERAL",
                                  "STIPI_GERAL",       "PIS_COFINS_GERAL",
                                  "DESCONTO_GERAL",    "DESPESAS_ACESSORIAS_GERAL",
                                  "FRETE_GERAL",       "TOTAL_VENDA_LIQUIDA_GERAL"};
    QMap<QString, double> values;
    // Only the first row is read. This moves the query's cursor, which does not disturb the output
    // that follows, since writeText and digestLine both start with first() themselves.
    analytic.first();
    for (const char* total : totals)
        values.insert(QLatin1String(total) + "_V",
                      analytic.isEmpty() ? 0.0 : analytic.field(QLatin1String(total)).asFloat());
    return values;
}

void writeText(db::Query& query, const QString& path)
{
    // An earlier capture under the same path is overwritten; a file that cannot be opened throws
    // and so ends the whole run.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream out(&file);
    out << query.fieldNames().join(QLatin1Char('\t')) << '\n';
    for (query.first(); !query.eof(); query.next())
        out << rowText(query) << '\n';
}

QString digestLine(db::Query& query, const QString& name)
{
    // The first hash takes the rows as they come. The second takes them group by group, a group
    // being consecutive rows with equal order columns, with the row hashes sorted inside each
    // group. Rows A and B that tie on the key give the same second digest as B and A, but another
    // first one; groups that change places alter both.
    QCryptographicHash ordered(QCryptographicHash::Sha256);
    QCryptographicHash grouped(QCryptographicHash::Sha256);
    std::vector<QByteArray> group;
    QString groupKey;
    const auto closeGroup = [&] {
        // Sorting removes the order of arrival within the group. The key goes in ahead of the row
        // hashes, so the order of the groups still counts.
        std::sort(group.begin(), group.end());
        grouped.addData(groupKey.toUtf8() + '\n');
        for (const QByteArray& rowHash : group)
            grouped.addData(rowHash);
        group.clear();
    };
    // Looked up once and read again for every row, so the loop relies on a field object staying in
    // place and showing the current row as next() advances.
    std::vector<db::Field*> keyFields;
    for (const QString& column : orderColumns(name))
        keyFields.push_back(&query.field(column));
    for (query.first(); !query.eof(); query.next()) {
        const QByteArray text = rowText(query).toUtf8() + '\n';
        ordered.addData(text);
        QStringList key;
        for (db::Field* field : keyFields)
            key << valueText(*field);
        const QString rowKey = key.join(QLatin1Char('\t'));
        // The first row differs from the initial empty key without there being a group to close,
        // hence the second test.
        if (rowKey != groupKey && !group.empty())
            closeGroup();
        groupKey = rowKey;
        // Rows are kept as hashes of fixed length, so a large group of ties costs 32 bytes of
        // digest per row, however wide the rows are.
        group.push_back(QCryptographicHash::hash(text, QCryptographicHash::Sha256));
    }
    // The last group has no following key to close it. An empty result closes none, and both
    // digests are then the hash of no data.
    if (!group.empty())
        closeGroup();
    // 16 hex digits keep the first 64 bits of each hash, enough to compare two captures by eye or
    // with diff.
    return QStringLiteral("rows=%1 ordered=%2 ties_free=%3")
        .arg(query.recordCount())
        .arg(QString::fromLatin1(ordered.result().toHex().left(16)),
             QString::fromLatin1(grouped.result().toHex().left(16)));
}

// One value of the data: the most frequent of a column among the sales.
QString salesValue(const QString& column)
{
    // The column name becomes part of the SQL text, so callers pass fixed names. Columns with
    // equal counts are settled by the smaller value, which makes the choice repeatable on the same
    // data.
    db::Query query;
    query.setSql("SELECT " + column +
                 " FROM norva_ven.v_relacao_faturamento WHERE operacao_categoria = 'V' AND " + column +
                 " IS NOT NULL GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    query.open();
    return query.fieldAt(0).asDecimalText();
}

QString firstValue(const QString& sql)
{
    // Reads the first column of the first row, so the statement itself must order its rows for the
    // choice to be repeatable.
    db::Query query;
    query.setSql(sql);
    query.open();
    return query.fieldAt(0).asDecimalText();
}

// The filter sets: every break, date grouping, value and ICMS option, each
// list, sales or transfers alone, and each single-code filter with a code the
// data has; the lists are written to the session's work table.
std::vector<FilterSet> filterSets(core::DateTime start, core::DateTime last)
{
    // Collects the first column of every row. The statements given to it order by that column
    // before their LIMIT, so the same data gives the same list.
    const auto numbers = [](const char* sql) {
        db::Query query;
        query.setSql(QLatin1String(sql));
        query.open();
        QList<double> values;
        for (query.first(); !query.eof(); query.next())
            values << query.fieldAt(0).asFloat();
        return values;
    };
    const QList<double> companies = numbers("SELECT codigo_empresa FROM norva_fis.empresa ORDER BY 1 LIMIT 2");
    const QList<double> outputs =
        numbers("SELECT sequencial_categoria_pedido FROM norva_ven.categoria_pedido ORDER BY 1 LIMIT 2");
    const QList<double> inputs =
        numbers("SELECT sequencial_categoria_entrada FROM norva_mat.categoria_nota_entrada ORDER BY 1 LIMIT 1");
    const QList<double> lines = numbers("SELECT sequencial_linha FROM norva_ven.linha ORDER BY 1 LIMIT 2");

    const double agent = salesValue("codigo_representante").toDouble();
    const double customer = salesValue("codigo_cliente").toDouble();
    // A customer with cgc_matriz filled in and at least one row in the sales view; the set "rede"
    // uses it together with listarRedeCliente.
    const double branch =
        firstValue("SELECT c.codigo_cliente FROM norva_fin.cliente c WHERE c.cgc_matriz IS NOT NULL"
                   " AND EXISTS (SELECT 1 FROM norva_ven.v_relacao_faturamento v"
                   " WHERE v.codigo_cliente = c.codigo_cliente) ORDER BY 1 LIMIT 1")
            .toDouble();
    // Counted over the invoice items, unlike the codes from salesValue, which are counted over the
    // sales view.
    const double cfop = firstValue("SELECT i.cfop FROM norva_nfe.item_nota i WHERE i.cfop IS NOT NULL"
                                   " GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1")
                            .toDouble();
    const QString state = firstValue("SELECT uf_cliente FROM norva_ven.v_relacao_faturamento"
                                     " WHERE operacao_categoria = 'V' AND uf_cliente IS NOT NULL"
                                     " GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
    const double order = salesValue("sequencial_pedido").toDouble();
    const double product = salesValue("codigo_produto").toDouble();

    std::vector<FilterSet> sets;
    // Each set starts from fresh defaults plus the period and all four lists, then applies its own
    // change. The lists are therefore present in every set, and a set such as "empresas" only has
    // to switch its option on.
    const auto add = [&](const char* name, const std::function<void(StatementFilters&)>& change) {
        StatementFilters filters;
        filters.dataInicial = start;
        filters.dataFinal = last;
        filters.empresas = companies;
        filters.categoriasSaida = outputs;
        filters.categoriasEntrada = inputs;
        filters.linhas = lines;
        change(filters);
        sets.push_back({QLatin1String(name), filters});
    };
    // Changes nothing, which makes it the baseline for the sets below.
    add("padrao", [](StatementFilters&) {});
    add("quebra_estado", [](StatementFilters& f) { f.quebra = 1; });
    add("quebra_cfop", [](StatementFilters& f) { f.quebra = 2; });
    add("quebra_agente", [](StatementFilters& f) { f.quebra = 3; });
    add("sem_data", [](StatementFilters& f) { f.agruparFaturamento = 0; });
    // Sales alone are had by blanking the transfers option, and the next set blanks the sales
    // option in the same way.
    add("so_vendas", [](StatementFilters& f) { f.transferencia = " "; });
    add("so_transferencias", [](StatementFilters& f) {
        f.vendas = " ";
        f.quebra = 3;
    });
    add("comercial", [](StatementFilters& f) { f.opcaoValor = 1; });
    add("recupera_icms", [](StatementFilters& f) {
        f.apurarIcms = 1;
        f.quebra = 2;
    });
    add("empresas", [](StatementFilters& f) { f.empresa = 1; });
    add("categorias_saida", [](StatementFilters& f) { f.categoriaSaida = 1; });
    add("categorias_entrada", [](StatementFilters& f) { f.categoriaEntrada = 1; });
    // Changes three options together, so a difference seen only in this set does not by itself
    // point at the list of lines.
    add("linhas", [](StatementFilters& f) {
        f.linha = 1;
        f.agruparFaturamento = 0;
        f.quebra = 1;
    });
    add("agente", [&](StatementFilters& f) { f.representante = agent; });
    add("cliente", [&](StatementFilters& f) { f.cliente = customer; });
    add("rede", [&](StatementFilters& f) {
        f.cliente = branch;
        f.listarRedeCliente = 1;
    });
    add("cfop", [&](StatementFilters& f) { f.cfop = cfop; });
    add("estado", [&](StatementFilters& f) {
        f.uf = state;
        f.agruparFaturamento = 0;
        f.opcaoValor = 1;
        f.apurarIcms = 1;
    });
    add("pedido", [&](StatementFilters& f) { f.pedido = order; });
    add("produto", [&](StatementFilters& f) {
        f.produto = product;
        f.quebra = 3;
    });
    // The one code written here instead of being read from the data. Where Q_Relatorio returns no
    // rows for it, Q_Total is given totals of zero.
    add("almoxarifado_desconhecido", [](StatementFilters& f) { f.almoxarifado = 987654; });
    return sets;
}

int usage()
{
    // Exit status 2 tells wrong arguments from 1, which stands for a failed connection or run.
    std::fprintf(stderr, "usage: statement_capture text|digest month|year [DIR] [SET...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString period = QString::fromLocal8Bit(argv[2]);
    const bool text = mode == "text";
    // Text mode needs DIR as a fourth entry of argv, after the program, the mode and the period;
    // digest mode does without it.
    if ((!text && mode != "digest") || (period != "month" && period != "year") || (text && argc < 4))
        return usage();
    QStringList chosen;
    // Set names follow DIR in text mode and the period in digest mode: "text month out padrao" has
    // the name at index 4, "digest month padrao" at index 3.
    for (int i = text ? 4 : 3; i < argc; ++i)
        chosen << QString::fromLocal8Bit(argv[i]);

    PGconn* connection = PQconnectdb("");
    if (PQstatus(connection) != CONNECTION_OK) {
        // Printed before PQfinish, which frees the message along with the connection.
        std::fprintf(stderr, "statement_capture: cannot connect: %s", PQerrorMessage(connection));
        PQfinish(connection);
        return 1;
    }
    // As the statement run opens them.
    PQclear(PQexec(connection, "SET jit = off"));
    int status = 0;
    {
        // This block ends the life of the database object, and of the queries inside the try,
        // before PQfinish closes the connection they work on.
        db::Database database;
        database.bindHandle(connection);
        try {
            db::Query bounds;
            // The period is counted back from the last day that has sales, not from today, so a
            // later run over the same data covers the same dates.
            bounds.setSql(
                "SELECT date_trunc('day', max(data_faturamento)) AS ultimo,"
                " date_trunc('month', max(data_faturamento)) AS mes FROM norva_ven.v_relacao_faturamento");
            bounds.open();
            const core::DateTime last = bounds.field("ultimo").asDateTime();
            // A month runs from the 1st to the last day with sales: data ending on the 10th gives
            // ten days. A year goes back 364 days, which is 365 counting both ends: from day 1000
            // to day 636.
            const core::DateTime start =
                period == "month" ? bounds.field("mes").asDateTime() : core::DateTime(last.days() - 364);
            for (const FilterSet& set : filterSets(start, last)) {
                // Without names on the command line every set runs. The codes for all sets have
                // been looked up by now, whichever are chosen.
                if (!chosen.isEmpty() && !chosen.contains(set.name))
                    continue;
                const QString folder = text ? QString::fromLocal8Bit(argv[3]) + '/' + set.name : QString();
                if (text && !QDir().mkpath(folder))
                    throw std::runtime_error("cannot create " + folder.toStdString());
                // A copy, because the totals are added to it below; the next set starts again
                // without them.
                StatementFilters filters = set.filters;
                for (const QString& name : queries) {
                    db::Query query;
                    query.setSql(statementSql(name));
                    filters.bind(query);
                    query.open();
                    // Has to happen before Q_Total is bound, which the order of the queries list
                    // ensures. The totals stay in the filters for every later statement of this
                    // set.
                    if (name == "Q_Relatorio")
                        filters.extra = salesTotals(query);
                    if (text)
                        writeText(query, folder + '/' + name + ".txt");
                    else
                        std::printf("%s %s %s\n", qPrintable(set.name), qPrintable(name),
                                    qPrintable(digestLine(query, name)));
                    // Shows each line as soon as its statement is done, even when the output goes
                    // to a pipe or a file, where stdio would hold it back.
                    std::fflush(stdout);
                }
            }
        } catch (const std::exception& error) {
            // The first error ends the run: the remaining statements and sets are skipped, while
            // output already written stays.
            std::fprintf(stderr, "statement_capture: %s\n", error.what());
            status = 1;
        }
        // Reached on success and on failure alike. The connection belongs to main, so it is
        // released from the database object here and closed once, below.
        database.detach();
    }
    PQfinish(connection);
    return status;
}
