#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct HostRun {
    int exitCode = -1;
    QString output;
};

HostRun runHost(const QStringList& arguments)
{
    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(ERP_HOST_PATH), arguments);
    if (!host.waitForFinished(60000))
        host.kill();
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            QString::fromLocal8Bit(host.readAll())};
}

TEST(HostTest, LoadsTheModuleSynchronisesAndSavesTheStatementWindow)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("statement.png"));
    for (const char* language : {"1", "3"}) {
        const HostRun run = runHost({QStringLiteral("--screenshot"), picture, QStringLiteral("--language"),
                                     QString::fromLatin1(language)});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        const QImage image(picture);
        EXPECT_FALSE(image.isNull()) << language;
        // The whole filter panel under the tool bar.
        EXPECT_GT(image.height(), 600) << language;
    }
}

TEST(HostTest, AModuleThatCannotBeLoadedIsAClearErrorNotACrash)
{
    const HostRun run = runHost({QStringLiteral("--screenshot"), QStringLiteral("/dev/null"),
                                 QStringLiteral("--module"), QStringLiteral("/nonexistent/module.so")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains(QStringLiteral("Could not load the module"))) << run.output.toStdString();
}

TEST(HostTest, RejectsALanguageOutsideOneToThree)
{
    const HostRun run = runHost({QStringLiteral("--language"), QStringLiteral("9")});
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
