#pragma once

#include "statement/request.h"

#include <QCommandLineOption>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QCommandLineParser;

namespace statement {

// A statement asked for on the command line: the request, the fields given
// by a request file or an option (the companies and dates not given are the
// session's company and the server's date, as the screen opens with), and
// the files to write.
struct StatementCommand {
    Request request;
    QSet<QString> given;              // option names
    QString pdf, xlsx, csv, csvExcel; // the statement's outputs
    QString saveRequest;              // the request file to write

    // Whether the statement runs: a command that only saves its request
    // needs no database.
    bool runsStatement() const { return !pdf.isEmpty() || !xlsx.isEmpty() || !csv.isEmpty() || !csvExcel.isEmpty(); }
};

// The statement's options, one per field of the request's table (with its
// help), --request and one per output file, in the order --help lists them.
QList<QCommandLineOption> statementOptions();

// Reads the statement's options from a parser that parsed them: the
// --request file first, then the options given over it. Returns nothing and
// sets `error` for a request file that cannot be read or holds no request,
// a value that is none of its field's (a code that is no whole number, a
// date that is not DD/MM/YYYY whole, a word that is not one of the
// choice's), a missing warehouse, no output file, two outputs naming one
// file, or --network without --customer.
std::optional<StatementCommand> readStatementCommand(const QCommandLineParser& parser, QString& error);

} // namespace statement
