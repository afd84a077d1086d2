#pragma once

#include "statement/request.h"

#include <QString>
#include <QStringList>

namespace statement {

struct RequestField;

// Sets a field of `request` from the values given for it by the user outside
// the panel (a command-line option's values, a request file's), all read by
// one rule: a code is a whole number (at most 18 digits), a date DD/MM/YYYY
// as a whole (or empty, the blank field), a choice one of its words in any letter case, a flag "1" or
// "0"; only a list takes several values (none empties it). Values are
// trimmed first. Returns what is wrong with them ("must be a whole number,
// not \"x\""), empty when they fit; the request is changed only then.
QString setFieldValues(const RequestField& field, Request& request, const QStringList& values);

} // namespace statement
