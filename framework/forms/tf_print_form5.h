#pragma once

#include "framework/export/export_operations.h"
#include "framework/export/query_sheet.h"
#include "framework/forms/enter_key.h"
#include "framework/forms/tool_bar_strip.h"

#include <QWidget>

#include <memory>

class QKeyEvent;
class QPrintDialog;
class QPrinter;
class QToolButton;

namespace db {
class Query;
}

namespace report {
class Report;
}

namespace ui {
class Translator;
}

// The base of the report-request screens: a fixed-size window whose tool
// bar carries Visualiza, Imprime, Exportar, Envia and Sair above the
// screen's filter fields, with its texts in Portuguese, Spanish and English
// through the language dispatcher, Enter moving to the next field, and a
// guard around Visualiza and Imprime: the focused field is left first (so
// its validation runs and can stop the command) and a click while a command
// runs is dropped.
//
// Descendants override the click handlers; the guard calls them. One
// handler may serve both buttons: the sender tells them apart.
class TF_Print_Form5 : public QWidget {
    Q_OBJECT

public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;
    ui::Translator* siLang_F_Print_Form5;

    // Where a screen puts its controls, under the tool bar.
    QWidget* clientArea() const { return clientArea_; }

    // The printer dialog (page range enabled), made on first use.
    QPrintDialog& PrintDialog1();

    // True while a guarded command runs.
    bool commandRunning() const { return BotaoClicado; }

    // Shows `report` in a new preview window owned by the form, modally, and
    // releases the window afterwards, also on error.
    void Preview(QObject* sender, report::Report& report);

    // The export operations (their work lives in framework/export):
    // exportar_excel writes the query's rows (its first NumeroTotalColunas
    // fields; 0: all) to an xlsx file, each value's kind read from its text;
    // exportar_excel2 writes them typed by field and offers to open the
    // file; exportar_pdf writes the report to a PDF file, its print settings
    // untouched; exportar_relatorio shows the export dialog
    // over the query and the report, modally, and releases it (with a guide
    // to the query's columns, its spreadsheet formats them and adds their
    // legend: framework/export/query_sheet.h).
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    void exportar_relatorio(db::Query& Q_Registro, report::Report& ppRelatorio, int NumeroTotalColunas,
                            const framework::ColumnGuide& columnGuide = {});
    // The export dialog over rows that are no query's: writeSheet writes
    // them to the spreadsheet.
    void exportar_relatorio(const framework::SheetWriter& writeSheet, report::Report& ppRelatorio);

    // Handlers for descendants to bind to their own controls.
    // ToolButton6Click closes the form; B_ConfiguraClick runs the printer
    // dialog.
    void ToolButton6Click(QObject* sender);
    void B_ConfiguraClick(QObject* sender);

protected:
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_ExportarClick(QObject* sender);
    virtual void B_EnviaClick(QObject* sender);
    // Closes the form (which hides it; its owner frees it).
    virtual void B_SairClick(QObject* sender);
    // Sees every key pressed in the form before the control does; returns
    // true to swallow it. Handles Enter only.
    virtual bool FormKeyPress(QWidget* focused, QKeyEvent& key);
    // Runs each time the form is shown; nothing in the base.
    virtual void FormShow() {}

    void showEvent(QShowEvent* event) override;

private:
    // Opens a spreadsheet file in the desktop's program for it.
    void AbrirPlanilha(const QString& fileName);

    using ClickHandler = void (TF_Print_Form5::*)(QObject*);
    // The command guard around Visualiza and Imprime.
    void runCommand(ClickHandler handler, QObject* sender);
    void bindClick(QToolButton* button, ClickHandler handler, bool guarded);

    framework::ToolBarStrip strip_;
    QWidget* clientArea_;
    framework::KeyPreview keyPreview_;
    bool BotaoClicado = false;
    bool placed_ = false;
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;
};
