#include "platform/db/connection_text.h"

#include <QRegularExpression>

namespace db {

QString withoutPasswords(const QString& text)
{
    // The user information ends at the last "@" before the host.
    static const QRegularExpression uriPassword(QStringLiteral("(postgres(?:ql)?://[^\\s/:@]*:)[^\\s/]*(@)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A quoted value may hold spaces and escaped quotes.
    static const QRegularExpression setting(
        QStringLiteral("(password\\s*=\\s*)(?:'(?:[^'\\\\]|\\\\.)*'?|\\S*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(uriPassword, QStringLiteral("\\1****\\2"));
    masked.replace(setting, QStringLiteral("\\1****"));
    return masked;
}

} // namespace db
