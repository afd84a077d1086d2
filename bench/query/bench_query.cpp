// Opens a one-million-row, ten-column result through db::Query and through a
// plain libpq loop over the same statement in the same run, and prints the
// time and memory figures as name=value lines. Wall-clock time includes the
// server's work, the same for both; the process's CPU time is the client's
// work alone, and steadier on a machine shared with other work.

#include "platform/db/database.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <malloc.h>

namespace {

// Each column exercises a different type, and every tenth opcional is NULL. Row g = 10 gives id
// 10, grande 10000, valor 0.10, fator 15, nome "cliente 10", momento ten seconds past midnight,
// dia 2026-01-11, par true, opcional NULL and codigo "00000010".
const char* const Statement = "SELECT g AS id,"
                              " g::int8 * 1000 AS grande,"
                              " round((g % 100000) / 100.0, 2) AS valor,"
                              " g * 1.5::float8 AS fator,"
                              " 'cliente ' || (g % 5000) AS nome,"
                              " timestamp '2026-01-01' + g * interval '1 second' AS momento,"
                              " date '2026-01-01' + (g % 365) AS dia,"
                              " g % 2 = 0 AS par,"
                              " CASE WHEN g % 10 = 0 THEN NULL ELSE round(g * 0.001, 3) END AS opcional,"
                              " lpad(g::text, 8, '0') AS codigo"
                              " FROM generate_series(1, 1000000) g";

constexpr int Repeats = 5;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The clock adds up the CPU time of all the process's threads, so only the difference between two
// readings means anything.
double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A run with rows at 0 is a failed one. textBytes sums the values' lengths without terminators,
// and a NULL adds 0.
struct LibpqRun {
    double seconds;
    double cpuSeconds;
    long long rows;
    long long textBytes;
};

// The baseline: PQexec, then every value read with PQgetvalue into a checksum.
LibpqRun libpqLoop(PGconn* conn)
{
    malloc_trim(0); // both sides start from the same heap, not one warmed by the other
    const auto start = Clock::now();
    const double cpu = cpuNow();
    // PQexec returns only when the whole result is in client memory, so the loop below never waits
    // for the server.
    PGresult* result = PQexec(conn, Statement);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        // libpq ends its error messages with a newline, so the format adds none.
        std::fprintf(stderr, "bench_query: %s", PQerrorMessage(conn));
        PQclear(result);
        // Zero seconds beats any real run, so main keeps this one as its best loop and then stops
        // on its zero row count.
        return {0, 0, 0, 0};
    }
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    unsigned long long checksum = 0;
    long long textBytes = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const char* value = PQgetvalue(result, row, column);
            const int length = PQgetlength(result, row, column);
            // A NULL reads as an empty string, so value[0] is still valid. The arithmetic is
            // unsigned and may wrap; a first value "1" takes the checksum from 0 to 0 * 31 + 49 +
            // 1 = 50.
            checksum = checksum * 31 + static_cast<unsigned char>(value[0]) + static_cast<unsigned>(length);
            textBytes += length;
        }
    }
    // Cleared before the clocks are read, so the loop's figures include freeing the result.
    PQclear(result);
    const double seconds = secondsSince(start);
    const double cpuSeconds = cpuNow() - cpu;
    // Testing the checksum gives it a use; otherwise the optimiser could drop the work that
    // computes it.
    if (checksum == 42)
        std::fprintf(stderr, "bench_query: unlikely checksum\n");
    return {seconds, cpuSeconds, rows, textBytes};
}

} // namespace

int main()
{
    try {
        db::Database database(QStringLiteral("Data_Base"));
        // Borrowed from database, which must outlive its use here; the loop and the query share
        // this one session.
        PGconn* conn = database.connection();
        db::Query query;
        query.setSql(QString::fromLatin1(Statement));

        libpqLoop(conn); // warm-up
        double bestQuery = std::numeric_limits<double>::max();
        double bestQueryCpu = std::numeric_limits<double>::max();
        double bestLoopCpu = std::numeric_limits<double>::max();
        LibpqRun bestLoop{std::numeric_limits<double>::max(), 0, 0, 0};
        std::size_t storeBytes = 0;
        long long queryRows = 0;
        for (int i = 0; i < Repeats; ++i) {
            // Closing comes before the trim and the clocks, so the previous round's rows are
            // released first and their release is not timed.
            query.close();
            malloc_trim(0);
            const auto start = Clock::now();
            const double cpu = cpuNow();
            query.open();
            // Wall and CPU minima are kept separately, so the two best figures of the query may
            // come from different rounds.
            bestQueryCpu = std::min(bestQueryCpu, cpuNow() - cpu);
            bestQuery = std::min(bestQuery, secondsSince(start));
            storeBytes = query.storeBytes();
            queryRows = query.recordCount();

            const LibpqRun run = libpqLoop(conn);
            bestLoopCpu = std::min(bestLoopCpu, run.cpuSeconds);
            if (run.seconds < bestLoop.seconds)
                bestLoop = run;
        }
        // Also guards the divisions below: past this check both row counts are equal and not zero.
        if (bestLoop.rows == 0 || queryRows != bestLoop.rows) {
            std::fprintf(stderr, "bench_query: row counts differ (%lld, %lld)\n", queryRows, bestLoop.rows);
            return 1;
        }
        const double queryBytesPerRow = static_cast<double>(storeBytes) / static_cast<double>(queryRows);
        const double textBytesPerRow =
            static_cast<double>(bestLoop.textBytes) / static_cast<double>(bestLoop.rows);
        std::printf("query_rows=%lld\n", queryRows);
        std::printf("query_open_seconds=%.3f\n", bestQuery);
        std::printf("libpq_loop_seconds=%.3f\n", bestLoop.seconds);
        std::printf("query_open_time_ratio=%.3f\n", bestQuery / bestLoop.seconds);
        std::printf("query_open_cpu_seconds=%.3f\n", bestQueryCpu);
        std::printf("libpq_loop_cpu_seconds=%.3f\n", bestLoopCpu);
        std::printf("query_open_cpu_ratio=%.3f\n", bestQueryCpu / bestLoopCpu);
        std::printf("query_bytes_per_row=%.1f\n", queryBytesPerRow);
        std::printf("result_text_bytes_per_row=%.1f\n", textBytesPerRow);
        // Below 1, the query's store takes less memory per row than the values' text alone.
        std::printf("query_memory_ratio=%.3f\n", queryBytesPerRow / textBytesPerRow);
        return 0;
    } catch (const db::DatabaseError& e) {
        std::fprintf(stderr, "bench_query: %s\n", e.what());
        return 1;
    }
}
