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
    QStringList statementArguments; // what follows --statement, handed on to the module
    QString message;                // when set (--help, --version): print it on stdout and quit
};

// Parses the arguments (the program's name first). Needs no application
// object, so that it runs before anything opens a display: help, version
// and usage errors never need one. On a usage error returns nothing and sets
// `error`.
std::optional<HostOptions> parseHostOptions(const QStringList& arguments, QString& error);
