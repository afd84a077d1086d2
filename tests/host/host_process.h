#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// The demo host run as a process on the test database (PG*): its exit
// status and what it printed on stdout and stderr.
struct HostRun {
    int exitCode = -1; // -1: it crashed, or was killed after the time allowed
    QString output;
    QString errors;
};

// Runs the host; `prepare` may change the process (its environment, its
// standard output, a limit for the child) before it starts. A host that has
// not finished after `seconds` is killed.
inline HostRun runHost(const QStringList& arguments, const std::function<void(QProcess&)>& prepare = {},
                       int seconds = 120)
{
    QProcess host;
    if (prepare)
        prepare(host);
    host.start(QStringLiteral(ERP_HOST_PATH), arguments);
    if (!host.waitForFinished(seconds * 1000))
        host.kill();
    host.waitForFinished();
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
