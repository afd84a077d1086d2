/*
 * Gathers the settings for a connection the module opens by itself: read() takes the file path
 * from defaultPath(), loads that INI file if it exists, then lets the environment replace the role
 * password.
 */
#include "erp/module_config.h"

#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>

QString ModuleConfig::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("DEMONSTRATIVO_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // The folder of the binary that holds this code: the module's library.
    Dl_info info{};
    // dladdr needs an address inside the library, and this function's own qualifies. The
    // application's path would lead to the host's folder instead.
    const auto* self = reinterpret_cast<const void*>(&ModuleConfig::defaultPath);
    const QString folder = dladdr(self, &info) && info.dli_fname
                               ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
                               : QString();
    return folder + QStringLiteral("/demonstrativo_resultado_vendas.ini");
}

ModuleConfig ModuleConfig::read()
{
    ModuleConfig config;
    const QString path = defaultPath();
    if (QFileInfo::exists(path)) {
        const QSettings settings(path, QSettings::IniFormat);
        config.connectionString = settings.value(QStringLiteral("Database/ConnectionString")).toString();
        config.rolePassword = settings.value(QStringLiteral("Database/RolePassword")).toString();
    }
    // Tests for set, not for non-empty: a variable set to nothing still replaces the file's
    // password with an empty one.
    if (qEnvironmentVariableIsSet("NORVA_ROLE_PASSWORD")) {
        config.rolePassword = qEnvironmentVariable("NORVA_ROLE_PASSWORD");
    }
    return config;
}
