#pragma once

#include "platform/core/date_time.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <libpq-fe.h>

#include <stdexcept>
#include <string>

namespace bench {

// The database PG* names, bound as the module's connection for the life of
// the object, and the period of its data the benchmarks read.
class BenchDatabase {
public:
    BenchDatabase() : connection_(PQconnectdb(""))
    {
        if (PQstatus(connection_) != CONNECTION_OK) {
            const std::string message = std::string("cannot connect: ") + PQerrorMessage(connection_);
            PQfinish(connection_);
            throw std::runtime_error(message);
        }
        // The statement run plans its statements without JIT compilation
        // (statement/form/statement_open.cpp); the benchmarks' scans run so too.
        PQclear(PQexec(connection_, "SET jit = off"));
        database_.bindHandle(connection_);
        db::Query bounds;
        bounds.setSql(
            "SELECT date_trunc('day', max(data_faturamento)) AS ultimo,"
            " date_trunc('month', max(data_faturamento)) AS mes FROM norva_ven.v_relacao_faturamento");
        bounds.open();
        last_ = bounds.field("ultimo").asDateTime();
        monthStart_ = bounds.field("mes").asDateTime();
    }
    ~BenchDatabase()
    {
        database_.detach();
        PQfinish(connection_);
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    // The last billing day of the data and the first day of its month.
    core::DateTime last() const { return last_; }
    core::DateTime monthStart() const { return monthStart_; }

private:
    PGconn* connection_;
    db::Database database_;
    core::DateTime last_;
    core::DateTime monthStart_;
};

} // namespace bench
