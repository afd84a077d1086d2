#pragma once

#include <QString>

#include <memory>

struct pg_conn;
using PGconn = pg_conn;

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

private:
    void exec(const char* sql, const QStringList& values);

    std::unique_ptr<PGconn, void (*)(PGconn*)> connection_;
};
