// Times the statement's sales, returns and totals queries for the last month
// and the last year of the data, each against a plain scan that reads and
// sums the same period's rows of the billing view in the same run, and
// against the floor of that scan plus one freight apportioning call per row
// without freight of its own (what every statement must at least do), and
// prints name=value lines: ratio = statement time / scan time, floor_ratio =
// statement time / floor time, transfer_ratio = the time to read the
// statement's result once it is computed (the same result read from a
// temporary table) / scan time, near_floor_ratio = statement time / (floor
// time + transfer time), how near a statement comes to what no reshaping of
// its SQL can remove, and for the year the billing-view rows of the period
// read per second. Then the client's peak memory while opening each
// statement for the year; for the analytic statement, while opening it and
// generating its preview document, with the document's bytes per page (the
// growth of the resident size, and the bytes its pages are kept in).
//
// bench_statements [month] [year] [peak] [document]: only the parts named
// (all when none is); `document` is the analytic statement's document alone,
// for the month (a shorter measure of its bytes per page).

#include "bench/bench_database.h"
#include "database/sql/statement_sql.h"
#include "platform/db/pending_open.h"
#include "platform/db/query.h"
#include "platform/report/document.h"
#include "platform/report/generator.h"
#include "statement/reports/run_reports.h"
#include "statement/run/statement_filters.h"
#include "statement/run/statement_run.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <span>
#include <stdexcept>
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

// Gives freed memory back and makes the process's peak resident size its
// current one; returns that size in KiB.
long long resetPeak()
{
    malloc_trim(0); // memory freed earlier must not hide the growth measured next
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKb("VmRSS");
}

void printPeak(const char* name, long long peakGrowthKb, int rows, std::size_t textBytes,
               const char* what = "", const char* period = "year")
{
    const double peakBytes = static_cast<double>(std::max(0LL, peakGrowthKb)) * 1024;
    const QString prefix = QStringLiteral("statement_%1_%2_%3peak")
                               .arg(QLatin1String(name), QLatin1String(period), QLatin1String(what));
    print((prefix + "_bytes_per_row").toUtf8().constData(), peakBytes / std::max(1, rows));
    print((prefix + "_ratio").toUtf8().constData(),
          peakBytes / std::max<double>(1, static_cast<double>(textBytes)));
}

// Peak client memory while opening a statement for the year (libpq's buffers
// and the result store together: the growth of the process's peak resident
// size), per row and against the result's text bytes.
void printOpenPeak(const char* name, const StatementFilters& filters)
{
    db::Query statement;
    statement.setSql(statementSql(name));
    filters.bind(statement);
    const long long before = resetPeak();
    statement.open();
    printPeak(name, statusKb("VmHWM") - before, statement.recordCount(), statement.resultTextBytes());
}

// The analytic statement as the preview shows it: the run opens its sales
// and returns statements, then its whole preview document is generated.
// Prints the peak of the open alone (..._open_peak_...), of the open and the
// document together (..._peak_...), and the document's pages and bytes per
// page: the growth of the resident size while it is generated
// (..._document_bytes_per_page) and what its pages are kept in
// (..._document_kept_bytes_per_page).
void printAnalyticPeak(const StatementFilters& filters, const char* period)
{
    const long long before = resetPeak();
    statement::Run::Result result =
        statement::Run::execute(filters.request(), [](db::PendingOpen& open) { open.wait(); });
    if (const auto* refusal = std::get_if<statement::Refusal>(&result))
        throw std::runtime_error(refusal->text.toStdString());
    statement::RunReports run(std::get<std::shared_ptr<statement::RunSnapshot>>(std::move(result)));
    const db::Query& sales = run.snapshot().queries().Q_Relatorio;
    const long long opened = statusKb("VmRSS");
    const int rows = sales.recordCount();
    const std::size_t textBytes = sales.resultTextBytes();
    printPeak("Q_Relatorio", statusKb("VmHWM") - before, rows, textBytes, "open_", period);

    report::Generator generator(run.chosen());
    const std::unique_ptr<report::Document> document = generator.generate();
    const long long documentKb = statusKb("VmRSS") - opened;
    printPeak("Q_Relatorio", statusKb("VmHWM") - before, rows, textBytes, "", period);
    const QString prefix = QStringLiteral("statement_Q_Relatorio_%1_document_").arg(QLatin1String(period));
    const double pages = std::max(1, document->pageCount());
    std::printf("%spages=%d\n", prefix.toUtf8().constData(), document->pageCount());
    print((prefix + "bytes_per_page").toUtf8().constData(), static_cast<double>(documentKb) * 1024 / pages);
    print((prefix + "kept_bytes_per_page").toUtf8().constData(),
          static_cast<double>(document->keptPageBytes()) / pages);
}

} // namespace

int main(int argc, char** argv)
{
    // The preview document's texts are shaped with the report's fonts.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList parts = app.arguments().mid(1);
    const auto runs = [&](const char* part) {
        return parts.isEmpty() || parts.contains(QLatin1String(part));
    };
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
            if (!runs(period.name))
                continue;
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
                const double transfer = transferSeconds(name, filters);
                print((prefix + "_transfer_ratio").toUtf8().constData(), transfer / scan);
                print((prefix + "_near_floor_ratio").toUtf8().constData(), seconds / (floor + transfer));
                if (QLatin1String(period.name) == QLatin1String("year"))
                    print((prefix + "_rows_per_second").toUtf8().constData(), periodRows / seconds);
            }
        }
        if (runs("peak")) {
            StatementFilters year;
            year.dataInicial = periods[1].start;
            year.dataFinal = last;
            printAnalyticPeak(year, "year");
            for (const char* name : std::span(queries).subspan(1))
                printOpenPeak(name, year);
        }
        if (runs("document")) {
            StatementFilters month;
            month.dataInicial = monthStart;
            month.dataFinal = last;
            printAnalyticPeak(month, "month");
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_statements: %s\n", error.what());
        return 1;
    }
}
