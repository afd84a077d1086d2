#pragma once

#include <QString>

namespace db {

// The text with every password of a libpq connection string masked: the
// password of a URI's user information ("postgresql://user:****@host") and
// the value of a "password=" setting, in the keyword form or a URI's query.
// libpq quotes the whole connection string in some of its messages (a URI it
// cannot parse), so every message that can hold one goes through here.
QString withoutPasswords(const QString& text);

} // namespace db
