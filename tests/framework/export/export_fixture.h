#pragma once

#include "platform/db/query.h"
#include "platform/report/components.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/testing/recording_dialogs.h"
#include "tests/support/scratch_files.h"
#include "tests/support/test_session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The messages of the exports, as the user reads them.
inline const QString overwriteQuestion =
    QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
inline const QString exportedMessage = QStringLiteral("Relatório exportado com sucesso");
inline const QString seeSpreadsheetQuestion =
    QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
inline const QString failedMessage = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");

// Rows with a field of each kind the exports tell apart, from the database
// that PG* names: text that looks like a number ("0012") or not ("5.102"),
// an integer with a caption of its own, a double, a NUMERIC, a date, a
// date-time and a boolean; the third row is all nulls but its code.
inline const char* const exportRowsSql = R"(
SELECT * FROM (VALUES
  ('0012'::varchar, 'Ana'::text, 7, 1234.5::float8, 0.10::numeric(14,2),
   DATE '2026-12-15', TIMESTAMP '2026-12-15 10:30:00', true, 1),
  ('5.102', 'Cliente com um nome bem mais longo', -3, 0.25, 9.20,
   DATE '2027-01-02', TIMESTAMP '2027-01-02 00:00:00', false, 2),
  ('X', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3)
) AS t("CODIGO", "NOME", "QUANTIDADE", "PESO", "VALOR", "EMISSAO", "REGISTRO", "ATIVO", "ORDEM")
WHERE "ORDEM" <= :ULTIMA
ORDER BY "ORDEM")";

// The rows above in a query, a report over them (a title and each row's
// name), a recorder for the messages and a folder for the files.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        query.setName(QStringLiteral("Q_Registro"));
        query.setSql(QString::fromUtf8(exportRowsSql));
        openRows(3);
        query.field(QStringLiteral("QUANTIDADE")).setDisplayName(QStringLiteral("Quantidade vendida"));

        report.setPipeline(&pipeline);
        report.addPageHeader(QStringLiteral("ppHeaderBand1"), 10)
            .add<report::Label>(QStringLiteral("ppLabel1"), QStringLiteral("Demonstrativo de Exportação"))
            .setGeometry(0, 0, 120, 6);
        report.addDetail(QStringLiteral("ppDetailBand1"), 5)
            .add<report::DBText>(QStringLiteral("ppDBText1"), QStringLiteral("NOME"))
            .setGeometry(0, 0, 120, 4);
    }

    void openRows(int last)
    {
        query.close();
        query.param(QStringLiteral("ULTIMA")).setValue(last);
        query.open();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Every entry of the folder, hidden ones included: a failed export
    // leaves no temporary file behind.
    QStringList entries() const { return testsupport::folderEntries(dir.path()); }

    static QString pdfText(const QString& fileName)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    testsupport::DataBaseSession session;
    db::Query query;
    report::QueryPipeline pipeline{query};
    report::Report report{QStringLiteral("ppRelatorio")};
    ui::testing::RecordingDialogs dialogs;
    QTemporaryDir dir;
};
