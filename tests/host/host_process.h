#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The demo host run as a process on the test database (PG*): its exit
// status and what it printed on stdout and stderr.
struct HostRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

inline HostRun runHost(const QStringList& arguments)
{
    QProcess host;
    host.start(QStringLiteral(ERP_HOST_PATH), arguments);
    if (!host.waitForFinished(120000))
        host.kill();
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            QString::fromUtf8(host.readAllStandardOutput()), QString::fromUtf8(host.readAllStandardError())};
}

// The text of a PDF file as pdftotext lays it out.
inline QString pdfText(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
