#pragma once

#include "statement/request.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <variant>

namespace statement {

// A request written down: a JSON object whose keys are the fields'
// command-line names (request_fields.h) and whose values are the options'
// values, typed: a list an array of codes, a code a number, the state, a
// date and a choice's word strings, a flag true or false. The screen
// remembers its last request in this form and the command line reads and
// writes it (--request, --save-request); see docs/statement-request.md.

// The fields a request file gave, by name, and the request they make (the
// fields it left out keep their defaults).
struct RequestDocument {
    Request request;
    QSet<QString> given;
};

// The largest request file read: far above any request, far below what
// could hurt.
constexpr qint64 kLargestRequestFile = 64 * 1024;

// Every field of the request, or only those named in `fields`, as an
// indented JSON object (its keys in alphabetical order).
QByteArray requestJson(const Request& request);
QByteArray requestJson(const Request& request, const QSet<QString>& fields);

// Reads a request from JSON text; what is wrong with the text (not a JSON
// object, an unknown key, a value of the wrong type or none of its field's)
// when it cannot be read. Nothing of a text with one fault is taken.
std::variant<RequestDocument, QString> readRequestJson(const QByteArray& json);

// Reads a request file, no larger than kLargestRequestFile; what is wrong
// when the file cannot be read or holds no request.
std::variant<RequestDocument, QString> readRequestFile(const QString& path);

} // namespace statement
