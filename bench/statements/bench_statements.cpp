// Times the statement's sales, returns and totals queries for the last month
// and the last year of the data, each against a plain scan that reads and
// sums the same period's rows of the billing view in the same run, and
// against the floor of that scan plus one freight apportioning call per row
// without freight of its own (what every statement must at least do), and
// prints name=value lines: ratio = statement time / scan time, floor_ratio =
// statement time / floor time, and for the year the billing-view rows of the
// period read per second. For the month it also times reading each
// statement's result once it is computed (transfer_ratio: the same result
// read from a temporary table, over the scan), the part of a statement's
// time that no reshaping of its SQL can remove.

#include "bench/bench_database.h"
#include "database/sql/statement_sql.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "statement/run/statement_filters.h"

#include <QElapsedTimer>

#include <cstdio>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <span>
#include <string>

namespace {

// The period's rows of the billing view, counted and summed; extraColumn
// adds one more sum.
QString periodScanSql(const QString& extraColumn = QString())
{
    return QStringLiteral(
               "SELECT count(*) AS linhas, sum(quantidade_unitaria), sum(quantidade_peso), "
               "sum(quantidade_devolvida), sum(peso_devolvido), sum(valor_produto_item), "
               "sum(valor_frete_nota),"
               " sum(valor_frete), sum(comissao), sum(valor_custo_icms), sum(valor_icms), sum(icms_st), "
               "sum(valor_ipi), sum(valor_pis), sum(valor_cofins), sum(desconto_item), "
               "sum(desconto_contratual), sum(despesas_acessorias)%1"
               " FROM norva_ven.v_relacao_faturamento"
               " WHERE data_movimento >= :P_DATA_INICIAL"
               " AND data_movimento < CAST(:P_DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day'")
        .arg(extraColumn.isEmpty() ? QString() : QStringLiteral(", sum(%1)").arg(extraColumn));
}

// Each row's freight: its own, or the load's freight apportioned to it.
const char* const freightColumn = "CASE WHEN COALESCE(valor_frete, 0) <> 0 THEN valor_frete"
                                  " ELSE norva_ven.rateio_frete_item(sequencial_romaneio, id_item_nota) END";

double timeOpen(db::Query& query, int* rows = nullptr)
{
    QElapsedTimer timer;
    query.close();
    timer.start();
    query.open();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (rows)
        *rows = query.recordCount();
    return seconds;
}

// The best of a few runs of a query; rowsRead gets its first column.
double bestOf(const QString& sql, const StatementFilters& filters, int runs, double* rowsRead = nullptr)
{
    db::Query query;
    query.setSql(sql);
    filters.bind(query);
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, timeOpen(query));
    if (rowsRead)
        *rowsRead = query.fieldAt(0).asFloat();
    return best;
}

// Reads the statement's result again from a temporary table holding it: the
// server's formatting of the values as text, their transfer and the client's
// parsing into the result store, without computing them.
double transferSeconds(const char* name, const StatementFilters& filters)
{
    db::Query make;
    make.setSql(QStringLiteral("CREATE TEMPORARY TABLE bench_resultado AS ") + statementSql(name));
    filters.bind(make);
    make.execSql();
    db::Query read;
    read.setSql(QStringLiteral("SELECT * FROM bench_resultado"));
    const double seconds = timeOpen(read);
    read.close();
    db::Query drop;
    drop.setSql(QStringLiteral("DROP TABLE bench_resultado"));
    drop.execSql();
    return seconds;
}

void print(const char* name, double value)
{
    std::printf("%s=%.4f\n", name, value);
    std::fflush(stdout);
}

long long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size()));
    return 0;
}

// Peak client memory while opening each statement for the year (libpq's
// buffers and the result store together: the growth of the process's peak
// resident size), per row and against the result's text bytes per row.
void printYearPeaks(core::DateTime start, core::DateTime last, std::span<const char* const> queries)
{
    StatementFilters filters;
    filters.dataInicial = start;
    filters.dataFinal = last;
    for (const char* name : queries) {
        db::Query statement;
        statement.setSql(statementSql(name));
        filters.bind(statement);
        malloc_trim(0); // memory freed earlier must not hide this open's growth
        std::ofstream("/proc/self/clear_refs") << "5"; // peak := current
        const long long before = statusKb("VmRSS");
        statement.open();
        const double peakBytes = static_cast<double>(std::max(0LL, statusKb("VmHWM") - before)) * 1024;
        const double rows = std::max(1, statement.recordCount());
        const QString prefix = QStringLiteral("statement_%1_year_peak").arg(name);
        print((prefix + "_bytes_per_row").toUtf8().constData(), peakBytes / rows);
        print((prefix + "_ratio").toUtf8().constData(),
              peakBytes / std::max<double>(1, static_cast<double>(statement.resultTextBytes())));
    }
}

} // namespace

int main()
{
    try {
        const bench::BenchDatabase database;
        const core::DateTime last = database.last();
        const core::DateTime monthStart = database.monthStart();

        struct Period {
            const char* name;
            core::DateTime start;
        };
        const Period periods[] = {{"month", monthStart}, {"year", core::DateTime(last.days() - 364)}};
        const char* const queries[] = {"Q_Relatorio", "Q_RelatorioSintetico", "Q_RelatorioSinteticoCliente",
                                       "Q_Devolucoes", "Q_Total"};
        for (const Period& period : periods) {
            StatementFilters filters;
            filters.dataInicial = period.start;
            filters.dataFinal = last;
            double periodRows = 0;
            const double scan = bestOf(periodScanSql(), filters, 3, &periodRows);
            const double floor = bestOf(periodScanSql(QString::fromLatin1(freightColumn)), filters, 3);
            print(QStringLiteral("scan_%1_seconds").arg(period.name).toUtf8().constData(), scan);
            print(QStringLiteral("floor_%1_seconds").arg(period.name).toUtf8().constData(), floor);
            print(QStringLiteral("floor_%1_ratio").arg(period.name).toUtf8().constData(), floor / scan);
            for (const char* name : queries) {
                db::Query statement;
                statement.setSql(statementSql(name));
                filters.bind(statement);
                int rows = 0;
                const double seconds = timeOpen(statement, &rows);
                const QString prefix = QStringLiteral("statement_%1_%2").arg(name, period.name);
                print((prefix + "_seconds").toUtf8().constData(), seconds);
                std::printf("%s_rows=%d\n", prefix.toUtf8().constData(), rows);
                print((prefix + "_ratio").toUtf8().constData(), seconds / scan);
                print((prefix + "_floor_ratio").toUtf8().constData(), seconds / floor);
                if (QLatin1String(period.name) == QLatin1String("year"))
                    print((prefix + "_rows_per_second").toUtf8().constData(), periodRows / seconds);
                else
                    print((prefix + "_transfer_ratio").toUtf8().constData(), transferSeconds(name, filters) / scan);
            }
        }
        printYearPeaks(periods[1].start, last, queries);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_statements: %s\n", error.what());
        return 1;
    }
}
