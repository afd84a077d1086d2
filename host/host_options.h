#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the host was asked to do on its command line.
struct HostOptions {
    QString connection;             // libpq connection string; empty: the PG* environment
    QString modulePath;             // the module's shared library
    int language = 1;               // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;                // the session's default company
    QString userName;               // "USER NAME" left for the module
    QString screenshot;             // when set: open the statement modeless, save it, quit
    bool statement = false;         // the statement without a window (--statement)
    QStringList statementArguments; // its options, handed on to the module
};

// True when the arguments ask for the statement without a window, which
// needs no display: known before the application object is made.
bool asksForStatement(int argc, char** argv);

// Parses the arguments; on a usage error returns nothing and sets `error`.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error);
