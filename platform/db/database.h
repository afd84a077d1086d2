#pragma once

#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <functional>

namespace db {

// A database connection known by an alias ("Data_Base"), in one of three
// states:
//  - NotConnected;
//  - Own: opened by this object on first use, from its connection string
//    (libpq keywords; empty means the PG* environment variables, passwords
//    coming from the password file), after which the after-connect hook runs;
//  - Bound: the host's PGconn*, which this object never closes (close() and
//    the destructor only detach).
// The parameter list (name=value lines) describes the connection for the
// module; it cannot be replaced while bound. Neither the connection string
// nor any password is ever put into a message.
class Database {
public:
    enum class State { NotConnected, Own, Bound };

    // Registers the alias; a second database under the same alias (any
    // letter case) throws DatabaseError.
    explicit Database(const QString& alias = QStringLiteral("Data_Base"));
    ~Database(); // closes an own connection, detaches a bound one
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database registered under the alias, compared without regard to
    // case; nullptr when none.
    static Database* find(const QString& alias);

    const QString& alias() const { return alias_; }

    const QStringList& params() const { return params_; }
    // Replaces the list; throws DatabaseError while bound.
    void setParams(const QStringList& params);
    // The value of the first "name=value" line whose name matches without
    // regard to case (surrounding blanks ignored); a null QString when none.
    QString paramValue(const QString& name) const;

    // libpq connection string for an own connection ("" = environment).
    void setConnectionString(const QString& conninfo);
    const QString& connectionString() const { return conninfo_; }

    // Runs after an own connection opens (not when a handle is bound). When
    // it throws, the new connection is closed and the error reaches the
    // operation that asked for the connection.
    void setAfterConnect(std::function<void(Database&)> hook);

    void bindHandle(PGconn* handle); // closes an own connection first
    void detach();                   // forgets a bound handle, never closes it
    bool isBound() const { return state_ == State::Bound; }
    bool connected() const { return state_ != State::NotConnected; }
    State state() const { return state_; }

    // The session to run statements on; opens an own connection when not
    // connected. Throws DatabaseError when the connection cannot be made.
    PGconn* connection();

    // Own: closes the connection; Bound: detaches.
    void close();

    // Called by the statement runner when the session was lost: an own
    // connection is dropped so that the next use reconnects; a bound handle
    // stays bound (the host resets or replaces it).
    void connectionLost();

private:
    void openOwn();

    QString alias_;
    QStringList params_;
    QString conninfo_;
    std::function<void(Database&)> afterConnect_;
    PGconn* conn_ = nullptr;
    State state_ = State::NotConnected;
};

} // namespace db
