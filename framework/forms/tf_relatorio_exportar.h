#pragma once

#include "framework/export/export_operations.h"
#include "framework/export/query_sheet.h"
#include "framework/forms/tf_consult_form5.h"

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;

namespace db {
class Query;
}

namespace report {
class Report;
}

// The export dialog: the user picks the format (Excel or PDF) and the file,
// and Salvar (the Localizar command of the consult form) writes the
// opener's query rows (or the rows its sheet writer writes) to a
// spreadsheet or its report to a PDF with the export operations. The dialog
// stays open after an export; Sair or Escape close it.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT

public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    // The format list's entries, in order.
    enum Format { Excel, Pdf };

    QComboBox* cxComboFormaExportar;
    QLineEdit* caminho;
    QToolButton* b_arquivo;
    QLabel* Label11;
    QLabel* Label1;

    // Set by the opener before showing the dialog.
    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // handed over; the exports do not use it
    // What the opener knows of the query's columns, for the spreadsheet.
    framework::ColumnGuide columnGuide;
    // Set instead of Q_Registro when the rows to export are no query's.
    framework::SheetWriter writeSheet;

    // The file-save dialog (default extension "xlsx"), made on first use.
    QFileDialog& SaveDialog1();

protected:
    // Selects Excel.
    void FormShow() override;
    // Salvar: exports in the chosen format to the typed path, ".pdf" or
    // ".xlsx" added where it lacks them. An empty path is refused with a
    // message.
    void B_LocalizaClick(QObject* sender) override;
    // Puts the file chosen in the save dialog into `caminho`.
    virtual void b_arquivoClick(QObject* sender);

private:
    QFileDialog* saveDialog_ = nullptr;
};
