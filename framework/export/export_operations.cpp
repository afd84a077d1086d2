#include "framework/export/export_operations.h"

#include "framework/export/query_sheet.h"
#include "platform/core/abort.h"
#include "platform/files/staged_file.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

#include <exception>

namespace framework {
namespace {

// Where the messages break a line, the message boxes show a new line.
const QString overwriteQuestion =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString exportedMessage = QStringLiteral("Relatório exportado com sucesso");
const QString seeSpreadsheetQuestion =
    QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
const QString finishedTitle = QStringLiteral(".:: Processo Concluído ::.");
const QString spreadsheetFailedMessage = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");

// False when the file exists and the user does not want it replaced.
bool mayWrite(const QString& fileName)
{
    return !QFileInfo::exists(fileName) ||
           ui::Dialogs::instance().warning(overwriteQuestion, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
}

void writeUnderWaitCursor(const SheetWriter& write, const QString& fileName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    files::StagedFile file(fileName);
    write(file.path());
    file.commit();
}

} // namespace

void exportQueryByText(db::Query& query, const QString& fileName, int columns)
{
    if (!mayWrite(fileName))
        return;
    writeUnderWaitCursor(
        [&](const QString& path) { writeQuerySheet(query, path, textSheetRules(), columns); }, fileName);
    ui::Dialogs::instance().information(exportedMessage);
}

bool exportQueryByFieldType(db::Query& query, const QString& fileName, const ColumnGuide& guide)
{
    return exportSheet([&](const QString& path) { writeQuerySheet(query, path, typedSheetRules(guide)); },
                       fileName);
}

bool exportSheet(const SheetWriter& write, const QString& fileName)
{
    if (!mayWrite(fileName))
        return false;
    try {
        writeUnderWaitCursor(write, fileName);
    } catch (const core::Abort&) {
        throw;
    } catch (const std::exception&) {
        ui::Dialogs::instance().information(spreadsheetFailedMessage);
        return false;
    }
    return ui::Dialogs::instance().messageBox(seeSpreadsheetQuestion, finishedTitle, QMessageBox::Question,
                                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void exportReportToPdf(report::Report& report, const QString& fileName)
{
    if (!mayWrite(fileName))
        return;
    // Written as the PDF device writes it, staged (the file that was there
    // is replaced only once the new one is complete), without touching the
    // report's device, file name or print dialog: the next Imprime prints
    // as before.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    report::exportPdf(report, fileName);
    ui::Dialogs::instance().information(exportedMessage);
}

} // namespace framework
