#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace framework {

// How a file reaches another program. Both start it and return at once;
// false when it could not be started. Tests replace them.
struct ProgramLaunchers {
    std::function<bool(const QUrl& url)> openWithDesktop;
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;

    // QDesktopServices::openUrl and QProcess::startDetached.
    static ProgramLaunchers system();
};

// Opens a spreadsheet file with the desktop's program for its kind, else
// with LibreOffice ("soffice"); when neither starts, shows the warning
// "Não foi possível iniciar o Microsoft Excel ou o OpenOffice..." titled
// ".:: Advertência ::.". Never waits for the program.
void openSpreadsheet(const QString& fileName, const ProgramLaunchers& launchers = ProgramLaunchers::system());

} // namespace framework
