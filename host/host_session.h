#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct pg_conn;
struct pg_result;
using PGconn = pg_conn;
using PGresult = pg_result;

// The host's own database session, the one it hands to the module.
class HostSession {
public:
    // Connects with a libpq connection string (empty: the PG* environment).
    // Throws std::runtime_error with libpq's message when it fails.
    explicit HostSession(const QString& connection);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    PGconn* handle() const { return connection_.get(); }
    QString userName() const;

    // Makes `company` the session's current company, as the ERP does at login.
    void setCompany(int company);

    // Leaves the host's connection parameters for the module as "*BDE*" rows
    // of norva.norva_session (replacing any left before), in this order.
    void leaveParameters(int language, int company, const QString& userName);

    // True when the session cannot write: a read-only session, such as any
    // session on a hot standby.
    bool readOnly();

    // Hands the host's parameters to the module: left as rows (nothing
    // returned), or, when the session is read-only, as the text that
    // DBSyncParams and RunStatementCommand take in their place.
    std::optional<QString> handParameters(int language, int company, const QString& userName);

    // Runs a statement with text parameters ($1, $2, ... of the type the
    // server infers); without parameters the text may hold several
    // statements. Throws std::runtime_error with the server's message.
    void exec(const QString& sql, const QStringList& values = {});
    // The first column of the first row as text; a null QString when the
    // value is NULL or there is no row. Throws as exec does.
    QString value(const QString& sql, const QStringList& values = {});

private:
    using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;
    Result run(const QString& sql, const QStringList& values);

    std::unique_ptr<PGconn, void (*)(PGconn*)> connection_;
};
