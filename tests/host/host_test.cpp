#include "tests/host/host_process.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(HostTest, LoadsTheModuleSynchronisesAndSavesTheStatementWindow)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("statement.png"));
    for (const char* language : {"1", "3"}) {
        const HostRun run = runHost({QStringLiteral("--screenshot"), picture, QStringLiteral("--language"),
                                     QString::fromLatin1(language)});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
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
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Could not load the module"))) << run.errors.toStdString();
}

TEST(HostTest, HelpVersionAndBadOptionsNeedNoDisplay)
{
    const auto withoutDisplay = [](QProcess& host) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QString::fromLatin1(name));
        host.setProcessEnvironment(environment);
    };
    const std::pair<QStringList, int> cases[] = {
        {{"--help"}, 0},
        {{"--version"}, 0},
        {{"--no-such-option"}, 2},
        {{"--warehouse", "1"}, 2}, // a statement option without --statement
        {{"--statement", "--help"}, 0},
        {{"--statement", "--warehouse", "1", "--from", "01/01/20261", "--csv", "out.csv"}, 2},
    };
    for (const auto& [arguments, exitCode] : cases) {
        const HostRun run = runHost(arguments, withoutDisplay, 60);
        EXPECT_EQ(run.exitCode, exitCode) << arguments.join(u' ').toStdString() << "\n"
                                          << run.errors.toStdString();
    }
}

TEST(HostTest, RejectsALanguageOutsideOneToThree)
{
    const HostRun run = runHost({QStringLiteral("--language"), QStringLiteral("9")});
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
