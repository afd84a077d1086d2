/*
 * Hands a spreadsheet file to an outside program, trying the launchers in turn until one reports a
 * start and warning the user when both fail. The launchers come in as functions, so the order of
 * attempts does not depend on how a program is really started.
 */
#include "framework/export/spreadsheet_opener.h"

#include "platform/ui/dialogs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace framework {

ProgramLaunchers ProgramLaunchers::system()
{
    return ProgramLaunchers{[](const QUrl& url) { return QDesktopServices::openUrl(url); },
                            [](const QString& program, const QStringList& arguments) {
                                return QProcess::startDetached(program, arguments);
                            }};
}

void openSpreadsheet(const QString& fileName, const ProgramLaunchers& launchers)
{
    // A relative name would depend on the working directory, and a file URL needs the full path.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (launchers.openWithDesktop(QUrl::fromLocalFile(path)))
        return;
    if (launchers.startProgram(QStringLiteral("soffice"), {path}))
        return;
    ui::Dialogs::instance().messageBox(
        QStringLiteral(
            "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes "
            "softwares estão instalado!"),
        QStringLiteral(".:: Advertência ::."), QMessageBox::Warning);
}

} // namespace framework
