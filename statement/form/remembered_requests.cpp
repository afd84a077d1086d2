#include "statement/form/remembered_requests.h"

#include "erp/routines.h"
#include "platform/db/database.h"

#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace statement {
namespace {

QString sessionUser()
{
    db::Database* database = db::Database::find(QStringLiteral("Data_Base"));
    if (!database)
        return {};
    const QString host = database->paramValue(QStringLiteral("USER NAME")).trimmed();
    return host.isEmpty() ? QString::fromUtf8(PQuser(database->connection())) : host;
}

} // namespace

RememberedRequests RememberedRequests::forSession()
{
    const core::Variant company = GetCurrentCompany();
    return RememberedRequests(sessionUser(), company.isNull() ? QString() : QString::number(company.toInt()));
}

RememberedRequests::RememberedRequests(const QString& user, const QString& company)
    // Encoded, so that no user name can reach another entry (a "/" would
    // open a group of its own).
    : key_(QStringLiteral("requests/%1@%2")
               .arg(QString::fromLatin1(QUrl::toPercentEncoding(user)),
                    QString::fromLatin1(QUrl::toPercentEncoding(company))))
{}

QString RememberedRequests::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/demonstrativo-resultado-vendas/requests.ini");
}

std::optional<std::variant<RequestDocument, QString>> RememberedRequests::load() const
{
    const QSettings settings(path(), QSettings::IniFormat);
    const QVariant stored = settings.value(key_);
    if (!stored.isValid())
        return std::nullopt;
    const QByteArray json = stored.toString().toUtf8();
    if (json.size() > kLargestRequestFile)
        return QStringLiteral("larger than %1 KiB").arg(kLargestRequestFile / 1024);
    return readRequestJson(json);
}

void RememberedRequests::save(const Request& request) const
{
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue(key_, QString::fromUtf8(requestJson(request)));
}

} // namespace statement
