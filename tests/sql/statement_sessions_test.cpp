// Twenty sessions run whole statements at once, each with its own company
// and category lists, bound to its statements and also written to the
// session work table as the ERP's other screens write theirs: every session
// gets what it gets alone, and the work table keeps no rows of the sessions
// once they have ended.

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "statement/run/statement_filters.h"
#include "statement/run/statement_queries.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kSessions = 20;
constexpr int kRoundsAtOnce = 1;

// The statements of a whole analytic run (sales, returns, product summary),
// in the order the form and its reports open them.
using Statement = db::Query statement::StatementQueries::*;
const Statement kStatements[] = {
    &statement::StatementQueries::Q_Relatorio,
    &statement::StatementQueries::Q_Devolucoes,
    &statement::StatementQueries::Q_ResumoProduto,
};

// A filter list of the session work table: its key and its members.
struct List {
    int key;
    std::vector<int> members;
};

// One database session with its own statements, bound under an alias of its
// own so that it can run on a thread of its own.
class Session {
public:
    Session(int number, std::vector<List> lists) : lists_(std::move(lists))
    {
        connection_ = PQconnectdb("");
        if (PQstatus(connection_) != CONNECTION_OK)
            throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(connection_));
        const QString alias = QStringLiteral("Sessao%1").arg(number);
        database_ = std::make_unique<db::Database>(alias);
        database_->bindHandle(connection_);
        for (Statement statement : kStatements)
            (queries_.*statement).setDatabaseName(alias);
        filters_.empresa = flagOf(2);
        filters_.categoriaSaida = flagOf(3);
        filters_.categoriaEntrada = flagOf(4);
        filters_.empresas = membersOf(2);
        filters_.categoriasSaida = membersOf(3);
        filters_.categoriasEntrada = membersOf(4);
    }

    ~Session() { end(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void end()
    {
        if (!connection_)
            return;
        for (Statement statement : kStatements)
            (queries_.*statement).close();
        database_.reset();
        PQfinish(connection_);
        connection_ = nullptr;
    }

    // The session's key in the work tables (made by its first insert).
    QString key() { return scalar(QStringLiteral("SELECT norva.sessao_atual()")); }

    // Writes the lists to the work table and runs every statement with them
    // bound; their rows, one line each.
    QStringList run()
    {
        for (const List& list : lists_) {
            db::Query clear(database_->alias());
            clear.setSql(QStringLiteral("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
            clear.param(QStringLiteral("CHAVE")).setInteger(list.key);
            clear.execSql();
            for (int member : list.members) {
                db::Query add(database_->alias());
                add.setSql(
                    QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)"));
                add.param(QStringLiteral("CHAVE")).setInteger(list.key);
                add.param(QStringLiteral("NUMERO")).setFloat(member);
                add.execSql();
            }
        }
        QStringList rows;
        for (Statement statement : kStatements) {
            db::Query& query = queries_.*statement;
            query.close();
            filters_.bind(query);
            query.open();
            rows << query.name() + QStringLiteral(": %1 rows").arg(query.recordCount());
            for (query.first(); !query.eof(); query.next()) {
                QStringList values;
                for (int column = 0; column < query.fieldCount(); ++column) {
                    const db::Field& field = query.fieldAt(column);
                    values << (field.isNull() ? QStringLiteral("NULL") : field.asDecimalText());
                }
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

private:
    QList<double> membersOf(int key) const
    {
        QList<double> members;
        for (const List& list : lists_) {
            if (list.key == key)
                members.append(QList<double>(list.members.begin(), list.members.end()));
        }
        return members;
    }

    double flagOf(int key) const
    {
        for (const List& list : lists_) {
            if (list.key == key && !list.members.empty())
                return 1;
        }
        return 0;
    }

    QString scalar(const QString& sql)
    {
        db::Query query(database_->alias());
        query.setSql(sql);
        query.open();
        return query.fieldAt(0).asString();
    }

    std::vector<List> lists_;
    PGconn* connection_ = nullptr;
    std::unique_ptr<db::Database> database_;
    statement::StatementQueries queries_;
    StatementFilters filters_;
};

// Session n's lists: a subset of the five demo companies and one or two
// output and input categories, so that the sessions' results differ.
std::vector<List> listsOf(int n)
{
    List companies{2, {}};
    for (int company = 1; company <= 5; ++company) {
        if ((n + 1) & (1 << (company - 1)))
            companies.members.push_back(company);
    }
    List output{3, {1 + n % 7}};
    if (n % 3 == 0)
        output.members.push_back(1 + (n / 3) % 7);
    List input{4, {}};
    if (n % 4 != 0)
        input.members.push_back(n % 4);
    return {companies, output, input};
}

// Rows of the list work table that belong to sessions no longer connected,
// and rows of the given keys, as seen by a superuser through the base table.
QString leftovers(PGconn* checker, const QStringList& keys)
{
    const QString sql =
        QStringLiteral("SELECT count(*) FILTER (WHERE split_part(sessao, ':', 1) NOT IN "
                       "(SELECT norva.sessoes_ativas())) || '/' || count(*) FILTER (WHERE sessao IN ('%1')) "
                       "FROM norva.clausula_in_dados")
            .arg(keys.join(QStringLiteral("','")));
    PGresult* result = PQexec(checker, sql.toUtf8().constData());
    const QString value = PQresultStatus(result) == PGRES_TUPLES_OK
                              ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                              : QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    return value;
}

bool anyAlive(PGconn* checker, const QStringList& keys)
{
    QStringList locks;
    for (const QString& key : keys)
        locks << key.section(QLatin1Char(':'), 0, 0);
    const QString sql =
        QStringLiteral("SELECT count(*) FROM norva.sessoes_ativas() a(chave) WHERE chave IN ('%1')")
            .arg(locks.join(QStringLiteral("','")));
    PGresult* result = PQexec(checker, sql.toUtf8().constData());
    const bool alive =
        PQresultStatus(result) != PGRES_TUPLES_OK || QByteArray(PQgetvalue(result, 0, 0)) != "0";
    PQclear(result);
    return alive;
}

} // namespace

TEST(StatementSessions, TwentySessionsAtOnceGetWhatEachGetsAloneAndLeaveNoRows)
{
    std::vector<std::unique_ptr<Session>> sessions;
    std::vector<QStringList> alone;
    QStringList keys;
    for (int n = 0; n < kSessions; ++n) {
        sessions.push_back(std::make_unique<Session>(n, listsOf(n)));
        alone.push_back(sessions.back()->run());
        keys << sessions.back()->key();
    }
    // The lists decide the results: the sessions do not all get the same.
    int distinct = 0;
    for (int n = 0; n < kSessions; ++n)
        distinct += std::count(alone.begin(), alone.begin() + n, alone[static_cast<std::size_t>(n)]) == 0;
    EXPECT_GE(distinct, kSessions * 3 / 4);

    std::vector<std::vector<QStringList>> atOnce(kSessions);
    std::vector<std::exception_ptr> failures(kSessions);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < kSessions; ++n) {
        threads.emplace_back([&, n] {
            // All start together, so the lists are written and read while
            // the other sessions write and purge theirs.
            ++ready;
            while (ready.load() < kSessions)
                std::this_thread::yield();
            try {
                for (int round = 0; round < kRoundsAtOnce; ++round)
                    atOnce[static_cast<std::size_t>(n)].push_back(
                        sessions[static_cast<std::size_t>(n)]->run());
            } catch (...) {
                failures[static_cast<std::size_t>(n)] = std::current_exception();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int n = 0; n < kSessions; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (failures[i]) {
            try {
                std::rethrow_exception(failures[i]);
            } catch (const std::exception& error) {
                ADD_FAILURE() << "session " << n << ": " << error.what();
            }
            continue;
        }
        for (const QStringList& result : atOnce[i])
            EXPECT_TRUE(result == alone[i]) << "session " << n << " got other rows than alone";
    }

    // The sessions end; the next insert of any session purges their rows.
    for (auto& session : sessions)
        session->end();
    PGconn* checker = PQconnectdb("");
    ASSERT_EQ(PQstatus(checker), CONNECTION_OK) << PQerrorMessage(checker);
    for (int wait = 0; wait < 100 && anyAlive(checker, keys); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PQclear(PQexec(checker, "INSERT INTO norva.clausula_in (chave, numero) VALUES (990201, 1)"));
    EXPECT_EQ(leftovers(checker, keys), QStringLiteral("0/0"));
    PQclear(PQexec(checker, "DELETE FROM norva.clausula_in WHERE chave = 990201"));
    PQfinish(checker);
}
