#include "tests/module/module_fixture.h"

#include "module/data_module.h"
#include "module/entry_points.h"
#include "platform/ui/language.h"

#include <vector>

HostConnection::HostConnection() : connection_(PQconnectdb(""))
{
    if (PQstatus(connection_) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot connect: " << PQerrorMessage(connection_);
        return;
    }
    exec("BEGIN");
}

HostConnection::~HostConnection()
{
    PQclear(PQexec(connection_, "ROLLBACK"));
    PQfinish(connection_);
}

namespace {

PGresult* run(PGconn* connection, const char* sql, const QStringList& values)
{
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    texts.reserve(static_cast<std::size_t>(values.size()));
    for (const QString& value : values) {
        texts.push_back(value.toUtf8());
        pointers.push_back(texts.back().constData());
    }
    PGresult* result = PQexecParams(connection, sql, static_cast<int>(pointers.size()), nullptr,
                                    pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(result);
    }
    return result;
}

} // namespace

void HostConnection::exec(const char* sql, const QStringList& values)
{
    PQclear(run(connection_, sql, values));
}

QString HostConnection::value(const char* sql, const QStringList& values)
{
    PGresult* result = run(connection_, sql, values);
    QString text;
    if (PQntuples(result) > 0) {
        text = PQgetisnull(result, 0, 0) ? QStringLiteral("<null>")
                                         : QString::fromUtf8(PQgetvalue(result, 0, 0));
    }
    PQclear(result);
    return text;
}

void ModuleTest::SetUp()
{
    host = std::make_unique<HostConnection>();
    module::ensureLoaded();
}

void ModuleTest::TearDown()
{
    module::setClocks({}, {});
    module::finish();
    ui::LanguageDispatcher::instance().setLanguage(ui::Portuguese);
    host.reset();
}

void ModuleTest::bindHost()
{
    db::Database& database = DataModule_Library->Database1;
    database.close();
    database.bindHandle(host->handle());
}
