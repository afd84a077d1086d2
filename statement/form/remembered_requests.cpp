/*
 * Keeps a request on disk for each user and company and reads it back. The session's user and
 * company give the file name; saving passes the request's JSON, field by field, through a
 * QSettings format registered here, and loading rebuilds the JSON from the settings and hands it
 * to the request reader. Loading has three outcomes: no file, a request, or a text saying what is
 * wrong.
 */
#include "statement/form/remembered_requests.h"

#include "erp/routines.h"
#include "platform/db/database.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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
    // A blank host parameter counts as absent; the name then comes from the open connection.
    return host.isEmpty() ? QString::fromUtf8(PQuser(database->connection())) : host;
}

// QSettings in the request file's format: one JSON object of the fields.
bool readJson(QIODevice& device, QSettings::SettingsMap& map)
{
    // One byte beyond the limit is asked for, so that a file that is too large shows as such
    // instead of passing for one cut at the limit.
    const QByteArray json = device.read(kLargestRequestFile + 1);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (json.size() > kLargestRequestFile || !document.isObject())
        return false;
    map = document.object().toVariantMap();
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map)
{
    return device.write(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format requestFormat()
{
    // Registered once, at first use: each registration would take another of Qt's few custom
    // formats.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

// A name as a part of a file name: no "/" nor any other character that
// could reach another file.
QString fileNamePart(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

} // namespace

RememberedRequests RememberedRequests::forSession()
{
    const core::Variant company = GetCurrentCompany();
    return RememberedRequests(sessionUser(), company.isNull() ? QString() : QString::number(company.toInt()));
}

RememberedRequests::RememberedRequests(const QString& user, const QString& company)
    : file_(QStringLiteral("%1/%2@%3.json").arg(folder(), fileNamePart(user), fileNamePart(company)))
{}

QString RememberedRequests::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/demonstrativo-resultado-vendas/requests");
}

std::optional<std::variant<RequestDocument, QString>> RememberedRequests::load() const
{
    if (!QFile::exists(file_))
        return std::nullopt;
    const QSettings settings(file_, requestFormat());
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("%1: not a statement request").arg(file_);
    QJsonObject object;
    for (const QString& key : settings.allKeys())
        object.insert(key, QJsonValue::fromVariant(settings.value(key)));
    std::variant<RequestDocument, QString> read = readRequestJson(QJsonDocument(object).toJson());
    if (auto* error = std::get_if<QString>(&read))
        *error = QStringLiteral("%1: %2").arg(file_, *error);
    return read;
}

void RememberedRequests::save(const Request& request) const
{
    // A file that cannot be read would be kept as it is by QSettings.
    QFile::remove(file_);
    // The destructor writes out what is still pending, so the file is complete once this object is
    // gone.
    QSettings settings(file_, requestFormat());
    const QJsonObject object = QJsonDocument::fromJson(requestJson(request)).object();
    for (auto field = object.begin(); field != object.end(); ++field)
        settings.setValue(field.key(), field.value().toVariant());
}

} // namespace statement
